// Group-aware sort of a large grouped report model against a plain QSortFilterProxyModel
// sorting the same model by the same column. The model translates its display texts when they
// are read, as the module core's models do. Target: the group-aware sort costs at most 1.1
// times the plain one, in both directions.

#include "KorvoUser.h"
#include "ReportModelBuilder.h"
#include "SumalsSortProxyModel.h"
#include "ViewSettingsSumal.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSortFilterProxyModel>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int groupCount = 2000;
constexpr int rowsPerGroup = 50; // spacer, header, 46 items, total, spacer
constexpr int valueColumn = 1;

const QStandardItemModel &sharedModel()
{
    static const auto model = [] {
        QRandomGenerator random(20240611);
        QList<SumalsTest::ReportGroup> groups;
        for (int g = 0; g < groupCount; ++g) {
            SumalsTest::ReportGroup group;
            group.name = QStringLiteral("Group %1").arg(g, 4, 10, QLatin1Char('0'));
            for (int i = 0; i < rowsPerGroup - 4; ++i)
                group.items.append(SumalsTest::item({QVariant(), random.bounded(10000.0)}, i == 0 && g % 10 == 0));
            groups.append(group);
        }
        return SumalsTest::makeReportModel(groups);
    }();
    return *model;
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

void BM_GroupAwareSort(benchmark::State &state)
{
    KorvoUser user;
    const ViewSettingsSumal view(QStringLiteral("bench"), QStringLiteral("t"), SumalsRoles::GroupSortTableOption);
    SumalsSortProxyModel proxy(&user, &view, nullptr);
    sortFromSourceOrder(state, proxy);
}

void BM_PlainSort(benchmark::State &state)
{
    QSortFilterProxyModel proxy;
    sortFromSourceOrder(state, proxy);
}

BENCHMARK(BM_GroupAwareSort)->Arg(Qt::AscendingOrder)->Arg(Qt::DescendingOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSort)->Arg(Qt::AscendingOrder)->Arg(Qt::DescendingOrder)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps each run's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> times;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    sharedModel();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *order : {"0", "1"}) {
        const std::string grouped = std::string("BM_GroupAwareSort/") + order;
        const std::string plain = std::string("BM_PlainSort/") + order;
        if (!reporter.times.count(grouped) || !reporter.times.count(plain))
            continue;
        const double ratio = reporter.times[grouped] / reporter.times[plain];
        std::printf("%s sort of %d rows in %d groups: group-aware %.1f ms, plain %.1f ms, ratio %.2f (target <= 1.10)\n",
                    order[0] == '0' ? "ascending" : "descending", sharedModel().rowCount(), groupCount,
                    reporter.times[grouped], reporter.times[plain], ratio);
    }
    benchmark::Shutdown();
    return 0;
}
