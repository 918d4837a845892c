#pragma once

// The report table of the export benchmarks: 100,000 rows x 12 columns held as ready values,
// so that a benchmark measures the exporter rather than the model.

#include "AbstractExporter.h"
#include "SumalsRemoveSpacerProxyModel.h"
#include "SumalsRoles.h"

#include <QAbstractTableModel>

#include <benchmark/benchmark.h>

#include <vector>

namespace BenchTable {

constexpr int RowCount = 100000;
constexpr int ColumnCount = 12;

// References and designations (some with blanks or ";"), quantities, prices with 2, 3,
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

// Exports `model` (all its columns) to `file` once per iteration, alone or, as the export
// window runs the table formats, through the spacer-removing proxy.
inline void runExport(benchmark::State& state, Exporter::AbstractExporter& exporter, QAbstractItemModel& model,
                      const QString& file, bool throughSpacerProxy)
{
    QList<int> columns;
    for (int c = 0; c < model.columnCount(); ++c)
        columns.append(c);
    exporter.setColumns(columns);
    SumalsRemoveSpacerProxyModel spacers;
    if (throughSpacerProxy)
        exporter.setProxyModel(&spacers);
    for (auto _ : state) {
        if (!exporter.doExport(file, {&model}, nullptr))
            state.SkipWithError("the export failed");
    }
    state.SetItemsProcessed(state.iterations() * model.rowCount());
}

} // namespace BenchTable
