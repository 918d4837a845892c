// Excel export of a 100,000 x 12 report table, against libxlsxwriter writing the very same
// cells (texts already in UTF-8, numbers with the same number formats) straight into a
// workbook: what the exporter adds is the reading of the model, the in-memory workbook and the
// copy of the finished file into place.

#include "BenchTable.h"
#include "ExcelExporter.h"

#include <QXlsx/XlsxWriterLibrary.h>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using BenchTable::ColumnCount;
using BenchTable::RowCount;
using BenchTable::TableModel;

constexpr double ColumnWidth = 30.0;

// One cell as libxlsxwriter takes it.
struct DirectCell
{
    // Whether this is null, not whether it is empty, decides in the timed loop between writing a
    // string and writing a number.
    QByteArray text;       // null for a number
    double number = 0.0;
    // Also the index into the formats array of BM_LibxlsxwriterDirect, so the two have to change
    // together.
    int format = 0;        // 0 general, 1 "#0.00", 2 "#0.000"
};

struct Fixture
{
    TableModel model;
    QTemporaryDir dir;
    std::vector<QByteArray> header;
    std::vector<DirectCell> cells;

    // Reads the model once and flattens it row by row, so that the baseline's timed loop neither
    // calls the model nor converts text to UTF-8.
    Fixture()
    {
        for (int c = 0; c < ColumnCount; ++c) {
            header.push_back(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toUtf8());
        }
        cells.reserve(std::size_t(RowCount) * ColumnCount);
        for (int row = 0; row < RowCount; ++row) {
            for (int c = 0; c < ColumnCount; ++c) {
                const QVariant value = model.index(row, c).data(Qt::DisplayRole);
                DirectCell cell;
                // Integers also take the number branch below but keep format 0; only doubles get a
                // format with decimals.
                if (value.typeId() == QMetaType::QString) {
                    cell.text = value.toString().toUtf8();
                } else {
                    cell.number = value.toDouble();
                    if (value.typeId() == QMetaType::Double) {
                        const QVariant decimals = model.headerData(c, Qt::Horizontal, SumalsRoles::HeaderDecimalsRole);
                        // Column 5 gives 2 decimals and so format 1, column 6 gives 3 and format
                        // 2, column 7 gives 0 and format 0. Columns 9 and 11 hold doubles without
                        // a decimals role, so they fall back to 2 and format 1.
                        const int d = decimals.isValid() ? decimals.toInt() : 2;
                        cell.format = d == 2 ? 1 : d == 3 ? 2 : 0;
                    }
                }
                cells.push_back(cell);
            }
        }
    }
};

Fixture& fixture()
{
    // Built by the first benchmark that asks for it, before its timed loop starts, then shared by
    // the others. The temporary directory lasts until the program ends.
    static Fixture f;
    return f;
}

void BM_ExcelExport(benchmark::State& state)
{
    Exporter::ExcelExporter exporter(Exporter::Study);
    BenchTable::runExport(state, exporter, fixture().model, fixture().dir.filePath(QStringLiteral("export.xlsx")), false);
}

// As the export window runs it for Excel: through the spacer-removing proxy.
void BM_ExcelExportThroughSpacerProxy(benchmark::State& state)
{
    Exporter::ExcelExporter exporter(Exporter::Study);
    BenchTable::runExport(state, exporter, fixture().model, fixture().dir.filePath(QStringLiteral("export-proxy.xlsx")), true);
}

// The same cells written by libxlsxwriter itself.
void BM_LibxlsxwriterDirect(benchmark::State& state)
{
    Fixture& f = fixture();
    QString error;
    const QXlsx::XlsxWriterLibrary* lib = QXlsx::XlsxWriterLibrary::instance(&error);
    // Without the library there is no baseline to time, so the benchmark ends with the loader's
    // message before its first iteration.
    if (!lib) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const QByteArray path = QFile::encodeName(f.dir.filePath(QStringLiteral("direct.xlsx")));
    for (auto _ : state) {
        lxw_workbook* book = lib->workbook_new(path.constData());
        // Formats belong to their workbook and are freed with it, so each iteration has to create
        // them again. The null entry at index 0 leaves a number in the default format.
        lxw_format* formats[3] = {nullptr, lib->workbook_add_format(book), lib->workbook_add_format(book)};
        lib->format_set_num_format(formats[1], "#0.00");
        lib->format_set_num_format(formats[2], "#0.000");
        lxw_worksheet* sheet = lib->workbook_add_worksheet(book, "IDS_SANS_NOM");
        lib->worksheet_set_column(sheet, 0, ColumnCount - 1, ColumnWidth, nullptr);
        for (int c = 0; c < ColumnCount; ++c)
            lib->worksheet_write_string(sheet, 0, lxw_col_t(c), f.header[std::size_t(c)].constData(), nullptr);
        // One pointer walks the cells in step with both loops, which relies on the row-major order
        // of the fixture: row 1, column 0 is element 12. It lands on sheet row 2, as the header
        // takes sheet row 0.
        const DirectCell* cell = f.cells.data();
        for (int row = 0; row < RowCount; ++row) {
            for (int c = 0; c < ColumnCount; ++c, ++cell) {
                if (!cell->text.isNull())
                    lib->worksheet_write_string(sheet, lxw_row_t(row + 1), lxw_col_t(c), cell->text.constData(), nullptr);
                else
                    lib->worksheet_write_number(sheet, lxw_row_t(row + 1), lxw_col_t(c), cell->number,
                                                formats[cell->format]);
            }
        }
        // Closing assembles and writes the xlsx file and frees the workbook, so it has to stay
        // within the timing.
        if (lib->workbook_close(book) != LXW_NO_ERROR)
            state.SkipWithError("libxlsxwriter failed");
    }
    // Counts rows, as runExport does, so that the items per second of the three benchmarks can be
    // compared.
    state.SetItemsProcessed(state.iterations() * RowCount);
}

} // namespace

BENCHMARK(BM_LibxlsxwriterDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExcelExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExcelExportThroughSpacerProxy)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
