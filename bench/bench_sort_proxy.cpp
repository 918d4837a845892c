// Group-aware sort of a large grouped report model against a plain QSortFilterProxyModel
// sorting the same model by the same column. The model translates its display texts when they
// are read, as the module core's models do. Targets: one sort of the whole model costs at most
// 1.1 times the plain one, in both directions; keeping the order under one change of the sorted
// column on every item row (each change one dataChanged, which the plain proxy, sorting
// dynamically, answers by moving the one row) at most 1.5 times.

#include "KorvoUser.h"
#include "ReportModelBuilder.h"
#include "SortChanges.h"
#include "SumalsSortProxyModel.h"
#include "ViewSettingsSumal.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSortFilterProxyModel>

#include <benchmark/benchmark.h>

#include <functional>
#include <type_traits>

namespace {

constexpr int groupCount = 2000;
constexpr int changedGroupCount = 200;
constexpr int valueColumn = 1;

QList<SumalsTest::ReportGroup> makeGroups(int count)
{
    return SortChanges::makeGroups(count, 20240611, [](QRandomGenerator &random, int group, int item) {
        return SumalsTest::item({QVariant(), random.bounded(10000.0)}, item == 0 && group % 10 == 0);
    });
}

const QStandardItemModel &sharedModel()
{
    static const auto model = SumalsTest::makeReportModel(makeGroups(groupCount));
    return *model;
}

const SortChanges::Scenario &changes()
{
    static const SortChanges::Scenario scenario =
        SortChanges::makeScenario(makeGroups(changedGroupCount), SumalsTest::defaultColumns(), valueColumn, 20260104);
    return scenario;
}

// Each iteration sorts from the source order, which is restored outside the timing.
void sortFromSourceOrder(benchmark::State &state, QSortFilterProxyModel &proxy)
{
    const auto order = Qt::SortOrder(state.range(0));
    proxy.setSourceModel(const_cast<QStandardItemModel *>(&sharedModel()));
    for (auto _ : state) {
        state.PauseTiming();
        proxy.sort(-1);
        state.ResumeTiming();
        proxy.sort(valueColumn, order);
    }
    state.SetItemsProcessed(state.iterations() * sharedModel().rowCount());
}

struct GroupAwareProxy
{
    KorvoUser user;
    const ViewSettingsSumal view{QStringLiteral("bench"), QStringLiteral("t"), SumalsRoles::GroupSortTableOption};
    SumalsSortProxyModel proxy{&user, &view, nullptr};
};

struct PlainProxy
{
    QSortFilterProxyModel proxy;
};

// Each iteration starts from the sorted first rows and changes every item once. The group-aware
// order is total, so it is compared with a fresh sort; the plain one leaves the rows without a
// value in the column (headers, totals, spacers) in whatever order the changes moved them to.
template <typename Proxy>
void keepSortedUnderChanges(benchmark::State &state)
{
    const auto order = Qt::SortOrder(state.range(0));
    auto model = SumalsTest::makeReportModel(changes().rows, changes().columns);
    Proxy p;
    p.proxy.setSourceModel(model.get());
    p.proxy.sort(valueColumn, order);
    std::function<bool()> sameAsFreshSort;
    if constexpr (std::is_same_v<Proxy, GroupAwareProxy>) {
        sameAsFreshSort = [&] {
            Proxy fresh;
            fresh.proxy.setSourceModel(model.get());
            fresh.proxy.sort(valueColumn, order);
            return SumalsTest::rowOrder(&p.proxy) == SumalsTest::rowOrder(&fresh.proxy);
        };
    }
    // rowCount builds the proxy's mapping, which sorts the refilled rows.
    SortChanges::timeChanges(
        state, *model, changes(), p.proxy, [&p] { benchmark::DoNotOptimize(p.proxy.rowCount()); }, sameAsFreshSort);
}

void BM_GroupAwareSort(benchmark::State &state)
{
    GroupAwareProxy p;
    sortFromSourceOrder(state, p.proxy);
}

void BM_PlainSort(benchmark::State &state)
{
    QSortFilterProxyModel proxy;
    sortFromSourceOrder(state, proxy);
}

void BM_GroupAwareChanges(benchmark::State &state)
{
    keepSortedUnderChanges<GroupAwareProxy>(state);
}

void BM_PlainChanges(benchmark::State &state)
{
    keepSortedUnderChanges<PlainProxy>(state);
}

BENCHMARK(BM_GroupAwareSort)->Arg(Qt::AscendingOrder)->Arg(Qt::DescendingOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSort)->Arg(Qt::AscendingOrder)->Arg(Qt::DescendingOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupAwareChanges)->Arg(Qt::AscendingOrder)->Arg(Qt::DescendingOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainChanges)->Arg(Qt::AscendingOrder)->Arg(Qt::DescendingOrder)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    sharedModel();
    changes();
    SortChanges::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        const QString arg = QStringLiteral("/%1").arg(int(order));
        reporter.printRatio(QStringLiteral("%1 sort of %2 rows in %3 groups")
                                .arg(SortChanges::orderName(order))
                                .arg(sharedModel().rowCount())
                                .arg(groupCount),
                            "group-aware", "BM_GroupAwareSort" + arg, "plain", "BM_PlainSort" + arg, 1.10);
    }
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        const QString arg = QStringLiteral("/%1").arg(int(order));
        reporter.printRatio(SortChanges::describe(changes(), order), "group-aware", "BM_GroupAwareChanges" + arg,
                            "plain", "BM_PlainChanges" + arg, 1.50);
    }
    benchmark::Shutdown();
    return 0;
}
