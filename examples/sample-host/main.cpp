// sample-host --out DIR [--screenshot FILE]
// A small host program: builds the sample study through the host stand-ins and runs each demo
// step over it, writing what it produces into DIR.

#include "CostingWidgetsDemo.h"
#include "DemoSteps.h"
#include "ExcelExportDemo.h"
#include "ExportWindowDemo.h"
#include "KeyTranslator.h"
#include "KorvoStudy.h"
#include "OrderFormDemo.h"
#include "PrintReportDemo.h"
#include "ReportModelBuilder.h"
#include "ReportTableDemo.h"
#include "SampleStudy.h"
#include "TextExportsDemo.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <QToolButton>

namespace {

// What the host's English translation gives for the report models' own texts: the column
// titles and the complementary products' group, in every table, window and file the demo shows.
// The library ships no translation; each demo step adds those of the windows it shows.
QHash<QString, QString> reportModelTexts()
{
    return {
        {QStringLiteral("IDS_REFERENCE"), QStringLiteral("Reference")},
        {QStringLiteral("IDS_DESIGNATION"), QStringLiteral("Designation")},
        {QStringLiteral("IDS_MARQUE"), QStringLiteral("Brand")},
        {QStringLiteral("IDS_QUANTITE"), QStringLiteral("Qty")},
        {QStringLiteral("IDS_QUANTITE_COMMANDE"), QStringLiteral("Qty ordered")},
        {QStringLiteral("IDS_PRIX_UNITAIRE"), QStringLiteral("Unit price")},
        {QStringLiteral("IDS_PRIX_TOTAL"), QStringLiteral("Total price")},
        {QStringLiteral("IDS_TRANSPORT"), QStringLiteral("Transport")},
        {QStringLiteral("IDS_PRODUIT_COMPLEMENTAIRES"), QStringLiteral("Additional products")},
    };
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SumalsTest::KeyTranslator modelTexts(SumalsTest::ReportModel::TranslationContext, reportModelTexts());
    QCoreApplication::installTranslator(&modelTexts);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sample host of the report widgets"));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder for the files the demo writes."), QStringLiteral("DIR"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Save a picture of the report table."), QStringLiteral("FILE"));
    parser.addOption(outOption);
    parser.addOption(screenshot);
    parser.process(app);

    QTextStream err(stderr);
    if (!parser.isSet(outOption)) {
        err << "sample-host: --out DIR is required\n";
        return 2;
    }
    const QString outDir = parser.value(outOption);
    if (!QDir().mkpath(outDir)) {
        err << "sample-host: cannot create " << outDir << "\n";
        return 1;
    }

    SumalsTest::SampleStudy sample(outDir);
    QTextStream out(stdout);
    out << "sample-host: study \"" << sample.study()->name() << "\"\n";
    const bool sorted = printSortedMaterialList(sample, outDir, out);
    out.flush();
    if (!sorted)
        return 1;

    const QString exports = runTextExportsDemo(sample, outDir);
    if (exports.isEmpty()) {
        err << "sample-host: the text exports failed\n";
        return 1;
    }
    QTextStream(stdout) << "sample-host: text exports in " << exports << "\n";

    if (runExcelExportDemo(sample, outDir).isEmpty()) {
        err << "sample-host: the Excel exports failed\n";
        return 1;
    }
    if (runOrderFormDemo(sample, outDir).isEmpty()) {
        err << "sample-host: the order forms failed\n";
        return 1;
    }

    const QString widgets = runCostingWidgetsDemo(sample, outDir);
    if (widgets.isEmpty())
        return 1;
    QTextStream(stdout) << "sample-host: widget pictures in " << widgets << "\n";

    const QString printedReport = runPrintReportDemo(sample, outDir);
    if (printedReport.isEmpty()) {
        err << "sample-host: the printed report failed\n";
        return 1;
    }
    QTextStream(stdout) << "sample-host: printed report in " << printedReport << "\n";

    ReportTableDemo reportTable(sample);
    // The host's export action: each format through the export window.
    ExportWindowDemo exportWindow(sample, reportTable.window());
    auto *exportButton = new QToolButton;
    exportButton->setText(QStringLiteral("Export"));
    exportButton->setPopupMode(QToolButton::InstantPopup);
    exportButton->setMenu(exportWindow.menu());
    reportTable.addButton(exportButton);
    if (!exportWindow.writeAll(QDir(outDir).filePath(QStringLiteral("window-exports")))) {
        err << "sample-host: the exports through the export window failed\n";
        return 1;
    }

    reportTable.show();
    if (parser.isSet(screenshot)) {
        const QString picture = parser.value(screenshot);
        const QDir pictures = QFileInfo(picture).dir();
        if (!reportTable.saveScreenshot(picture)
            || !exportWindow.saveScreenshot(Exporter::Csv, Exporter::Panels, pictures.filePath(QStringLiteral("export-window-csv.png")))
            || !exportWindow.saveScreenshot(Exporter::Keld, Exporter::Study, pictures.filePath(QStringLiteral("export-window-keld.png")))
            || !exportWindow.saveScreenshot(Exporter::Q2M, Exporter::Panels, pictures.filePath(QStringLiteral("export-window-q2m-panels.png")), true))
            return 1;
    }

    // With a display and no picture asked for, the window stays until the user closes it.
    if (!parser.isSet(screenshot))
        return app.exec();
    return 0;
}
