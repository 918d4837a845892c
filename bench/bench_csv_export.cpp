// CSV export of a 100,000 x 12 report table, against writing the very same bytes, already
// formatted, through a QTextStream: what the exporter adds over the bare write is the reading of
// the model, the number formatting and the quoting.

#include "BenchTable.h"
#include "CsvExporter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

namespace {

using BenchTable::ColumnCount;
using BenchTable::RowCount;
using BenchTable::TableModel;

struct Fixture
{
    TableModel model;
    QTemporaryDir dir;
    QList<int> columns;
    QStringList exportedLines;

    Fixture()
    {
        for (int c = 0; c < ColumnCount; ++c)
            columns.append(c);
        // The bytes the exporter writes, kept line by line for the baseline.
        const QString file = dir.filePath(QStringLiteral("reference.csv"));
        Exporter::CsvExporter exporter(Exporter::Study);
        exporter.setColumns(columns);
        exporter.doExport(file, {&model}, nullptr);
        QFile in(file);
        in.open(QIODevice::ReadOnly | QIODevice::Text);
        QTextStream stream(&in);
        while (!stream.atEnd())
            exportedLines.append(stream.readLine());
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_CsvExport(benchmark::State& state)
{
    Exporter::CsvExporter exporter(Exporter::Study);
    BenchTable::runExport(state, exporter, fixture().model, fixture().dir.filePath(QStringLiteral("export.csv")), false);
}

// As the export window runs it for CSV: through the spacer-removing proxy.
void BM_CsvExportThroughSpacerProxy(benchmark::State& state)
{
    Exporter::CsvExporter exporter(Exporter::Study);
    BenchTable::runExport(state, exporter, fixture().model, fixture().dir.filePath(QStringLiteral("export-proxy.csv")), true);
}

// The same bytes, already formatted, written line by line through a QTextStream.
void BM_WriteFormattedBytes(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString path = f.dir.filePath(QStringLiteral("baseline.csv"));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Text);
        QTextStream out(&file);
        out.setGenerateByteOrderMark(true);
        for (const QString& line : f.exportedLines)
            out << line << '\n';
        out.flush();
        benchmark::DoNotOptimize(file.error());
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}

} // namespace

BENCHMARK(BM_WriteFormattedBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvExportThroughSpacerProxy)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
