// CSV export of a 100,000 x 12 report table, against writing the very same bytes, already
// formatted, through a QTextStream: what the exporter adds over the bare write is the reading of
// the model, the number formatting and the quoting.

#include "CsvExporter.h"
#include "SumalsRemoveSpacerProxyModel.h"
#include "SumalsRoles.h"

#include <QAbstractTableModel>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int RowCount = 100000;
constexpr int ColumnCount = 12;

// A report table held as ready values, so that the benchmark measures the exporter rather than
// the model: references and designations (some with blanks or ";"), quantities, prices with 2, 3,
// 0 and no decimals given.
class TableModel : public QAbstractTableModel
{
public:
    TableModel()
    {
        m_cells.reserve(std::size_t(RowCount) * ColumnCount);
        for (int row = 0; row < RowCount; ++row) {
            m_cells.push_back(QStringLiteral("REF%1").arg(row, 6, 10, QLatin1Char('0')));
            m_cells.push_back(row % 3 ? QStringLiteral("Circuit breaker 2P 16A") : QStringLiteral("Cable;3G2.5"));
            m_cells.push_back(QStringLiteral("Merval"));
            m_cells.push_back(row % 50 + 1);
            m_cells.push_back(row % 7);
            m_cells.push_back(18.5 + row % 100);
            m_cells.push_back(1234.5678 * (row % 13));
            m_cells.push_back(0.845 * row);
            m_cells.push_back(qlonglong(row) * 1000);
            m_cells.push_back(12.0 + row % 9);
            m_cells.push_back(QStringLiteral("Protection"));
            m_cells.push_back(-0.05 * (row % 4));
        }
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : RowCount; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == SumalsRoles::RowTypeRole)
            return int(GroupRow::Item);
        if (role != Qt::DisplayRole)
            return {};
        return m_cells[std::size_t(index.row()) * ColumnCount + std::size_t(index.column())];
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole)
            return QStringLiteral("Column %1").arg(section);
        if (role == SumalsRoles::HeaderDecimalsRole) {
            switch (section) {
            case 5: return 2;
            case 6: return 3;
            case 7: return 0;
            default: return {};
            }
        }
        return {};
    }

private:
    std::vector<QVariant> m_cells;
};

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

void runExport(benchmark::State& state, QAbstractProxyModel* chain, const QString& name)
{
    Fixture& f = fixture();
    const QString file = f.dir.filePath(name);
    Exporter::CsvExporter exporter(Exporter::Study);
    exporter.setColumns(f.columns);
    if (chain)
        exporter.setProxyModel(chain);
    for (auto _ : state)
        benchmark::DoNotOptimize(exporter.doExport(file, {&f.model}, nullptr));
    state.SetItemsProcessed(state.iterations() * RowCount);
}

void BM_CsvExport(benchmark::State& state)
{
    runExport(state, nullptr, QStringLiteral("export.csv"));
}

// As the export window runs it for CSV: through the spacer-removing proxy.
void BM_CsvExportThroughSpacerProxy(benchmark::State& state)
{
    SumalsRemoveSpacerProxyModel spacers;
    runExport(state, &spacers, QStringLiteral("export-proxy.csv"));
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
