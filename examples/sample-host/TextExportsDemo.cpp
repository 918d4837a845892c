/*
 * Completes the sample's panels with order data, then runs seven exporters over the same panels,
 * models and columns, each into its own file of one folder. A table pairs each exporter with its
 * file name and with whether numbers pass through the locale proxy, and one loop treats them alike
 * through their common base class. Each round builds a fresh chain of proxies. A failed export
 * does not stop the others, but makes the whole run report failure.
 */
#include "TextExportsDemo.h"

#include "CostingNaxo.h"
#include "CsvExporter.h"
#include "DataProxyModel.h"
#include "KeldBrisolExporter.h"
#include "KeldExporter.h"
#include "KorvoPanel.h"
#include "KorvoStudy.h"
#include "LocaleDoubleProxyModel.h"
#include "Q2MExporter.h"
#include "ReferenceRow.h"
#include "SampleStudy.h"
#include "SumalsPanelPlugin.h"
#include "SumalsRemoveSpacerProxyModel.h"
#include "SumalsRoles.h"
#include "SumalsSortProxyModel.h"
#include "TextExporter.h"
#include "VareskExporter.h"
#include "VareskStudyExporter.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QTextStream>

namespace {

// The order data that the outside systems' formats show but the report tables do not carry:
// each panel's fabrication order, net price and enclosure costs, and its reference rows taken
// from the items of its material table.
void addOrderData(SumalsTest::SampleStudy& sample)
{
    const QList<KorvoPanel*> panels = sample.panels();
    for (qsizetype i = 0; i < panels.size(); ++i) {
        KorvoPanel* panel = panels.at(i);
        // Values grow with the panel's position so that panels can be told apart in the files: the
        // first gets OF-1 and 850.25, the second OF-2 and 1700.25.
        panel->setFabricationOrder(QStringLiteral("OF-%1").arg(i + 1));
        panel->setNetPriceDistributor(850.0 * double(i + 1) + 0.25);
        SumalsPanelPlugin* plugin = sample.panelPlugin(int(i));
        auto* costing = new CostingNaxo(nullptr);
        costing->setTransportCost(12.5 * double(i + 1));
        costing->setConsumablesCost(4.2);
        costing->setExtraWorkForceHour(0.5 * double(i + 1));
        plugin->setCostingNaxo(costing);
        const QAbstractItemModel* model = sample.materialModel(int(i));
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            // Headers, totals and spacers are rows of the same model but no products, so they give
            // no reference row.
            if (index.data(SumalsRoles::RowTypeRole).toInt() != GroupRow::Item)
                continue;
            auto* reference = new ReferenceRow;
            reference->setReference(index.data(SumalsRoles::ReferenceRole).toString());
            reference->setQuantity(index.data(SumalsRoles::QuantityRole).toDouble());
            plugin->addPanelReferenceRow(reference);
        }
    }
}

} // namespace

QString runTextExportsDemo(SumalsTest::SampleStudy& sample, const QString& outDir)
{
    // Must come before the exports, which show this data. It is meant to run once per sample, as
    // each run hands the plugins a new reference row for every item.
    addOrderData(sample);
    const QString folder = QDir(outDir).filePath(QStringLiteral("exports"));
    if (!QDir().mkpath(folder))
        return QString();

    const QList<KorvoPanel*> panels = sample.panels();
    QList<QAbstractItemModel*> models;
    QList<int> columns;
    // Models are appended in panel order, so the same index means the same panel in both lists.
    for (int i = 0; i < panels.size(); ++i)
        models.append(sample.materialModel(i));
    // The first model's columns stand for those of all panels; first() needs a list that is not
    // empty, so the sample must have at least one panel.
    for (int column = 0; column < models.first()->columnCount(); ++column)
        columns.append(column);

    Exporter::CsvExporter csv(Exporter::Panels);
    Exporter::TextExporter text(Exporter::Panels);
    Exporter::VareskExporter varesk;
    Exporter::VareskStudyExporter vareskStudy;
    Exporter::KeldExporter keld;
    Exporter::KeldBrisolExporter brisol;
    Exporter::Q2MExporter q2m;
    keld.setUserOption(SumalSettings::PanelMarking, true);
    // The entries only point to the exporters above, which live until the function returns.
    const struct
    {
        Exporter::AbstractExporter* exporter;
        QString name;
        bool localeDoubles;
    } exports[] = {
        {&csv, QStringLiteral("panels.csv"), false},
        {&text, QStringLiteral("panels.txt"), true},
        {&varesk, QStringLiteral("varesk-panels.txt"), true},
        {&vareskStudy, QStringLiteral("varesk-study.txt"), true},
        {&keld, QStringLiteral("keld.txt"), true},
        {&brisol, sample.study()->brisolReference() + QStringLiteral(".csv"), true},
        {&q2m, QStringLiteral("q2m.csv"), true},
    };

    QTextStream out(stdout);
    bool allWritten = true;
    for (const auto& e : exports) {
        // The proxies of one export, as the export window stacks them: sorted by reference within
        // each group.
        SumalsSortProxyModel sort(sample.user(), sample.materialView(), nullptr);
        sort.setSortedSection(0);
        sort.setSortedOrder(Qt::AscendingOrder);
        // Declared after the sort proxy and before the spacer proxy, so that on leaving the round
        // each proxy is destroyed before the one it reads from. It stays out of the chain when the
        // format takes plain numbers.
        LocaleDoubleProxyModel localeDoubles;
        SumalsRemoveSpacerProxyModel spacers;
        // With locale numbers the chain is sort, locale, spacers; without, as for panels.csv, it
        // is sort, spacers. The exporter is handed the last link either way.
        if (e.localeDoubles) {
            localeDoubles.setSourceModel(&sort);
            spacers.setSourceModel(&localeDoubles);
        } else {
            spacers.setSourceModel(&sort);
        }
        e.exporter->setPanels(panels);
        e.exporter->setColumns(columns);
        e.exporter->setUserOption(SumalSettings::Detailed, true);
        e.exporter->setProxyModel(&spacers);
        const QString file = QDir(folder).filePath(e.name);
        // The sort proxy has no source model at this point; the panels' models go to the exporter
        // separately, as an argument.
        const bool written = e.exporter->doExport(file, models, sample.user());
        out << "sample-host: " << (written ? "wrote " : "FAILED ") << file << "\n";
        // The export has already run when the results are combined, so an earlier failure never
        // skips a later format.
        allWritten = allWritten && written;
    }
    return allWritten ? folder : QString();
}
