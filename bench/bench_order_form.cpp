// The study's Word order form of a table of n material rows of four brands, merged from a
// template with one brand region holding a material row region: the time per row should not
// grow with n (the merge clones and fills one region copy per record, and scans only that
// copy), which the fitted complexity shows.

#include "DocxBuilder.h"

#include "KorvoStandardPaths.h"
#include "KorvoUser.h"
#include "OrderFormStudyExporter.h"
#include "ReportModelBuilder.h"
#include "SampleStudy.h"
#include "SumalsRoles.h"

#include <QDir>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace DocxBuilder;

// The Marque region opens in the first paragraph and closes after the brand's net price, so it
// encloses the titles and the whole table. Materiel opens in the first cell of the second table
// row and closes in its last, leaving the heading row outside. The final total lies outside both
// regions.
QString studyTemplate()
{
    return paragraph(regionStart(QStringLiteral("Marque")) + simpleField(QStringLiteral("Titre")))
        + paragraph(complexField(QStringLiteral("TitreListeMateriel")))
        + table({{textParagraph(QStringLiteral("Reference")), textParagraph(QStringLiteral("Quantity")), textParagraph(QStringLiteral("Total"))},
                 {paragraph(regionStart(QStringLiteral("Materiel")) + simpleField(QStringLiteral("reference"))),
                  paragraph(splitField(QStringLiteral("quantity"))),
                  paragraph(complexField(QStringLiteral("totalPrice")) + regionEnd(QStringLiteral("Materiel")))}})
        + paragraph(complexField(QStringLiteral("NetAchatMaterielBrandPrice")) + regionEnd(QStringLiteral("Marque")))
        + paragraph(complexField(QStringLiteral("TotalMonteCablePrice")));
}

// The column keys are the field names used in the Materiel region. Row 5, for example, is REF5 of
// brand Tarlon with quantity 6 and total 92.5.
std::unique_ptr<QStandardItemModel> materialTable(int rows)
{
    static const char* const brands[] = {"Merval", "Tarlon", "Ostra", "Bexley"};
    QList<SumalsTest::ReportRow> list;
    list.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        SumalsTest::ReportRow item = SumalsTest::item({QStringLiteral("REF%1").arg(row), row % 50 + 1, 18.5 * (row % 100)});
        // The brand is a role of the item, not a column. Neighbouring rows differ in brand, so the
        // rows of one brand are never adjacent; 500 rows give 125 to each brand.
        item.roles.insert(SumalsRoles::BrandRole, QLatin1String(brands[row % 4]));
        list.append(item);
    }
    return SumalsTest::makeReportModel(list, {{QStringLiteral("reference"), QStringLiteral("Reference")},
                                              {QStringLiteral("quantity"), QStringLiteral("Quantity"), 0},
                                              {QStringLiteral("totalPrice"), QStringLiteral("Total"), 2}});
}

void studyOrderForm(benchmark::State& state)
{
    const int rows = int(state.range(0));
    SumalsTest::SampleStudy sample;
    QTemporaryDir dir;
    // The folder has to exist before the template is written into it, and it lies below the path
    // set as the installation data folder.
    QDir(dir.path()).mkpath(QStringLiteral("data/Bon_commandes"));
    writeDocx(dir.filePath(QStringLiteral("data/Bon_commandes/bon_commande_affaire.docx")), studyTemplate());
    sample.user()->standardPaths()->setUserFolder(KorvoStandardPaths::InstallationDataFolder, dir.filePath(QStringLiteral("data")));
    // Built once, outside the loop, so that only doExport is timed.
    const auto table = materialTable(rows);
    Exporter::OrderFormStudyExporter exporter;
    const QString file = dir.filePath(QStringLiteral("form.docx"));
    for (auto _ : state) {
        if (!exporter.doExport(file, {table.get()}, sample.user())) {
            state.SkipWithError("the order form failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * rows);
    // Gives the fit its n; Complexity() below needs it for each size.
    state.SetComplexityN(rows);
}

} // namespace

// Runs 500, the powers of four between the bounds (1024, 4096, 16384) and 32000. Complexity()
// without an argument picks the best fitting curve; a linear one means a constant time per row.
BENCHMARK(studyOrderForm)->RangeMultiplier(4)->Range(500, 32000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
