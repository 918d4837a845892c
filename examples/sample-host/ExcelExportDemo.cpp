/*
 * Runs a panel export and a study export through one loop over a small table of cases. Each
 * workbook is reopened after writing, and the folder is returned only when both were written and
 * list at least one sheet.
 */
#include "ExcelExportDemo.h"

#include "DataProxyModel.h"
#include "ExcelExporter.h"
#include "KorvoPanel.h"
#include "SampleStudy.h"
#include "SumalsRemoveSpacerProxyModel.h"

#include <QXlsx/Document.h>

#include <QDir>
#include <QTextStream>

QString runExcelExportDemo(SumalsTest::SampleStudy& sample, const QString& outDir)
{
    const QString folder = QDir(outDir).filePath(QStringLiteral("exports"));
    if (!QDir().mkpath(folder))
        return QString();

    const QList<KorvoPanel*> panels = sample.panels();
    QList<QAbstractItemModel*> panelModels;
    for (int i = 0; i < panels.size(); ++i)
        panelModels.append(sample.materialModel(i));
    QList<int> columns;
    // The first panel's column numbers serve both exports, so the sample needs at least one panel.
    for (int column = 0; column < panelModels.first()->columnCount(); ++column)
        columns.append(column);

    const struct
    {
        Exporter::Type type;
        QString name;
        QList<QAbstractItemModel*> models;
    } exports[] = {
        {Exporter::Panels, QStringLiteral("panels.xlsx"), panelModels},
        {Exporter::Study, QStringLiteral("study.xlsx"), {sample.studyMaterialModel()}},
    };

    QTextStream out(stdout);
    bool allWritten = true;
    for (const auto& e : exports) {
        // Excel keeps numbers as numbers: only the spacer rows are taken out.
        SumalsRemoveSpacerProxyModel spacers;
        Exporter::ExcelExporter exporter(e.type);
        exporter.setPanels(e.type == Exporter::Panels ? panels : QList<KorvoPanel*>());
        exporter.setColumns(columns);
        exporter.setUserOption(SumalSettings::Detailed, true);
        // The exporter keeps to a local proxy declared before it, so the proxy is destroyed after
        // it.
        exporter.setProxyModel(&spacers);
        const QString file = QDir(folder).filePath(e.name);
        const bool written = exporter.doExport(file, e.models, sample.user());
        const QStringList sheets = written ? QXlsx::Document(file).sheetNames() : QStringList();
        out << "sample-host: " << (written ? "wrote " : "FAILED ") << file;
        if (written)
            out << " (sheets: " << sheets.join(QStringLiteral(", ")) << ")";
        out << "\n";
        // A written file that yields no sheet names fails the step too, but the loop still goes on
        // to the next export.
        allWritten = allWritten && written && !sheets.isEmpty();
    }
    return allWritten ? folder : QString();
}
