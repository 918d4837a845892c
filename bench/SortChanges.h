#pragma once

// Sorting kept up to date under changes of the sorted column, for the sort proxy and table
// widget benchmarks: a grouped report model, one setData on the sorted column of every item row
// in turn (each a new value, so each emits one dataChanged), the model refilled to its first
// rows before each iteration. Also the groups these benchmarks build, and the reporter that
// keeps each benchmark's time, so that a benchmark program prints its ratios after the runs.

#include "ReportModelBuilder.h"

#include <QRandomGenerator>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace SortChanges {

constexpr int ItemsPerGroup = 46; // with spacer, header, total and spacer: 50 rows a group

// count groups "Group 0000", "Group 0001", ... of ItemsPerGroup items each, made in order by
// makeItem(random, group, item) from one generator seeded with seed.
template <typename MakeItem>
QList<SumalsTest::ReportGroup> makeGroups(int count, quint32 seed, MakeItem makeItem)
{
    QRandomGenerator random(seed);
    QList<SumalsTest::ReportGroup> groups;
    for (int g = 0; g < count; ++g) {
        SumalsTest::ReportGroup group;
        group.name = QStringLiteral("Group %1").arg(g, 4, 10, QLatin1Char('0'));
        for (int i = 0; i < ItemsPerGroup; ++i)
            group.items.append(makeItem(random, g, i));
        groups.append(group);
    }
    return groups;
}

struct Change
{
    int row;
    double value;
};

// The rows a model starts from and the changes applied to it, the same for every model timed.
struct Scenario
{
    QList<SumalsTest::ReportRow> rows;
    QList<SumalsTest::ReportColumn> columns;
    int column = 1;
    std::vector<Change> changes;
    int groupCount = 0;
};

inline Scenario makeScenario(const QList<SumalsTest::ReportGroup> &groups,
                             const QList<SumalsTest::ReportColumn> &columns, int column, quint32 seed)
{
    Scenario scenario;
    scenario.columns = columns;
    scenario.column = column;
    scenario.groupCount = int(groups.size());
    for (const SumalsTest::ReportGroup &group : groups)
        scenario.rows.append(group.rows());
    QRandomGenerator random(seed);
    for (int r = 0; r < scenario.rows.size(); ++r) {
        const SumalsTest::ReportRow &row = scenario.rows.at(r);
        if (row.type != GroupRow::Item)
            continue;
        // A value equal to the old one would change nothing and emit nothing.
        const double old = row.values.value(column).toDouble();
        double value = random.bounded(10000.0);
        while (value == old)
            value = random.bounded(10000.0);
        scenario.changes.push_back({r, value});
    }
    return scenario;
}

// Times the changes of the scenario on model, then the first and last row of shown (the sorted
// model that a view shows), which a view reads when it next paints: a proxy that put its work
// off until it is read pays for it within the timing. Before each iteration, untimed, the model
// is refilled with its first rows and settle() lets whatever shows the model sort and lay it out
// again. After the first iteration, untimed, each change must have emitted one dataChanged and
// sameAsFreshSort(), when given, must find the order the changes left equal to a fresh sort's:
// a proxy that skipped re-sorting would be fast for nothing.
template <typename Settle>
void timeChanges(benchmark::State &state, SumalsTest::ReportModel &model, const Scenario &scenario,
                 const QAbstractItemModel &shown, Settle settle, const std::function<bool()> &sameAsFreshSort = {})
{
    std::size_t changed = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [&changed] { ++changed; });
    bool checked = false;
    for (auto _ : state) {
        state.PauseTiming();
        model.resetRows(scenario.rows, scenario.columns);
        settle();
        state.ResumeTiming();
        for (const Change &change : scenario.changes)
            model.setData(model.index(change.row, scenario.column), change.value);
        benchmark::DoNotOptimize(shown.index(0, scenario.column).data());
        benchmark::DoNotOptimize(shown.index(shown.rowCount() - 1, scenario.column).data());
        if (checked)
            continue;
        checked = true;
        state.PauseTiming();
        const char *fault = nullptr;
        if (changed != scenario.changes.size())
            fault = "the changes did not emit one dataChanged each";
        else if (sameAsFreshSort && !sameAsFreshSort())
            fault = "the order after the changes is not a fresh sort's";
        state.ResumeTiming();
        if (fault) {
            state.SkipWithError(fault);
            break;
        }
    }
    QObject::disconnect(counting);
    state.SetItemsProcessed(state.iterations() * std::int64_t(scenario.changes.size()));
}

// Prints as usual and keeps each benchmark's real time per iteration, or its error, by name.
// With repetitions (--benchmark_repetitions) the median is kept: it comes after the repetitions.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                m_errors[run.run_name.str()] = run.error_message;
            else if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                m_times[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }

    // One line "<what>: <name> <time> ms, <base name> <time> ms, ratio <r> (target <= <t>)"; a
    // failed benchmark is named instead, and a filter that left one out leaves the line out.
    void printRatio(const QString &what, const char *name, const QString &benchmark, const char *baseName,
                    const QString &baseBenchmark, double target) const
    {
        for (const QString &b : {benchmark, baseBenchmark}) {
            const auto error = m_errors.find(b.toStdString());
            if (error != m_errors.end()) {
                std::printf("%s: no ratio, %s failed: %s\n", qPrintable(what), qPrintable(b), error->second.c_str());
                return;
            }
        }
        const auto time = m_times.find(benchmark.toStdString());
        const auto base = m_times.find(baseBenchmark.toStdString());
        if (time == m_times.end() || base == m_times.end())
            return;
        std::printf("%s: %s %.1f ms, %s %.1f ms, ratio %.2f (target <= %.2f)\n", qPrintable(what), name, time->second,
                    baseName, base->second, time->second / base->second, target);
    }

private:
    std::map<std::string, double> m_times;
    std::map<std::string, std::string> m_errors;
};

inline QString orderName(Qt::SortOrder order)
{
    return order == Qt::AscendingOrder ? QStringLiteral("ascending") : QStringLiteral("descending");
}

// "9200 changes of the sorted column, ascending, 10000 rows in 200 groups"
inline QString describe(const Scenario &scenario, Qt::SortOrder order)
{
    return QStringLiteral("%1 changes of the sorted column, %2, %3 rows in %4 groups")
        .arg(scenario.changes.size())
        .arg(orderName(order))
        .arg(scenario.rows.size())
        .arg(scenario.groupCount);
}

} // namespace SortChanges
