// The report table widget on a large grouped model: giving it a model (proxy chain reset,
// sort state restored, first sort), the re-sort that each change of the report model starts,
// the look for edited quantities when none is edited (every item row read through the chain),
// and painting one screen of rows.

#include "KorvoUser.h"
#include "ReportModelBuilder.h"
#include "SumalsRoles.h"
#include "TableWidget.h"
#include "ViewSettingsSumal.h"
#include "ViewSettingsColumn.h"

#include <QApplication>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTreeView>

#include <benchmark/benchmark.h>

namespace {

constexpr int groupCount = 400;
constexpr int itemsPerGroup = 46; // with spacer, header, total and spacer: 50 rows a group
constexpr int priceColumn = 1;

std::unique_ptr<SumalsTest::ReportModel> makeLargeModel()
{
    QRandomGenerator random(20241230);
    QList<SumalsTest::ReportGroup> groups;
    for (int g = 0; g < groupCount; ++g) {
        SumalsTest::ReportGroup group;
        group.name = QStringLiteral("Group %1").arg(g, 4, 10, QLatin1Char('0'));
        for (int i = 0; i < itemsPerGroup; ++i) {
            SumalsTest::ReportRow row = SumalsTest::item({QStringLiteral("REF%1").arg(i), random.bounded(10000.0)});
            row.roles = {{SumalsRoles::QuantityRole, 3.0}, {SumalsRoles::QuantityOrderRole, 3.0}};
            group.items.append(row);
        }
        groups.append(group);
    }
    return SumalsTest::makeReportModel(groups, {{QStringLiteral("reference"), QStringLiteral("Reference")},
                                                {QStringLiteral("price"), QStringLiteral("Price"), 2}});
}

struct Fixture
{
    KorvoUser user;
    ViewSettingsSumal view{QStringLiteral("bench"), QStringLiteral("t"), SumalsRoles::GroupSortTableOption};
    std::unique_ptr<SumalsTest::ReportModel> model = makeLargeModel();
    TableWidget widget{&user, &view};

    Fixture()
    {
        view.setDefaultSortColumn(QStringLiteral("price"));
        view.setColumns({ViewSettingsColumn(QStringLiteral("quantityOrder"), QStringLiteral("Ordered"), 2)});
    }
};

void BM_SetModel(benchmark::State &state)
{
    Fixture f;
    auto other = makeLargeModel();
    bool first = true;
    for (auto _ : state) {
        f.widget.setModel(first ? f.model.get() : other.get(), nullptr);
        first = !first;
    }
    state.SetItemsProcessed(state.iterations() * f.model->rowCount());
}

void BM_ResortAfterDataChange(benchmark::State &state)
{
    Fixture f;
    f.widget.setModel(f.model.get(), nullptr);
    const QModelIndex cell = f.model->index(2, priceColumn); // first item of the first group
    double value = 0.0;
    for (auto _ : state)
        f.model->setData(cell, value += 1.0);
    state.SetItemsProcessed(state.iterations() * f.model->rowCount());
}

void BM_AreQuantitiesEditedNoneEdited(benchmark::State &state)
{
    Fixture f;
    f.widget.setModel(f.model.get(), nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.widget.areQuantitiesEdited());
    state.SetItemsProcessed(state.iterations() * f.model->rowCount());
}

void BM_PaintOneScreen(benchmark::State &state)
{
    Fixture f;
    f.widget.setModel(f.model.get(), nullptr);
    f.widget.resize(900, 700);
    f.widget.show();
    QWidget *viewport = f.widget.treeView()->viewport();
    QPixmap target(viewport->size());
    for (auto _ : state)
        viewport->render(&target);
}

BENCHMARK(BM_SetModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResortAfterDataChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreQuantitiesEditedNoneEdited)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintOneScreen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
