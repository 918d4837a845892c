// The report table widget on a large grouped model: giving it a model (proxy chain reset,
// sort state restored, first sort), the re-sort that each change of the report model starts,
// the look for edited quantities when none is edited (every item row read through the chain),
// and painting one screen of rows. Then the widget on screen keeping its order under one
// change of the sorted column on every item row, against a QTreeView over a plain
// QSortFilterProxyModel sorting dynamically under the same changes; target: at most 2 times.

#include "KorvoUser.h"
#include "ReportModelBuilder.h"
#include "SortChanges.h"
#include "SumalsRoles.h"
#include "SumalsSortProxyModel.h"
#include "TableWidget.h"
#include "ViewSettingsSumal.h"
#include "ViewSettingsColumn.h"

#include <QApplication>
#include <QPixmap>
#include <QRandomGenerator>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

namespace {

constexpr int groupCount = 400;
constexpr int changedGroupCount = 200;
constexpr int priceColumn = 1;

QList<SumalsTest::ReportColumn> reportColumns()
{
    return {{QStringLiteral("reference"), QStringLiteral("Reference")},
            {QStringLiteral("price"), QStringLiteral("Price"), 2}};
}

QList<SumalsTest::ReportGroup> makeGroups(int count)
{
    return SortChanges::makeGroups(count, 20241230, [](QRandomGenerator &random, int, int item) {
        SumalsTest::ReportRow row = SumalsTest::item({QStringLiteral("REF%1").arg(item), random.bounded(10000.0)});
        row.roles = {{SumalsRoles::QuantityRole, 3.0}, {SumalsRoles::QuantityOrderRole, 3.0}};
        return row;
    });
}

std::unique_ptr<SumalsTest::ReportModel> makeLargeModel()
{
    return SumalsTest::makeReportModel(makeGroups(groupCount), reportColumns());
}

const SortChanges::Scenario &changes()
{
    static const SortChanges::Scenario scenario =
        SortChanges::makeScenario(makeGroups(changedGroupCount), reportColumns(), priceColumn, 20260104);
    return scenario;
}

struct Fixture
{
    KorvoUser user;
    ViewSettingsSumal view{QStringLiteral("bench"), QStringLiteral("t"), SumalsRoles::GroupSortTableOption};
    std::unique_ptr<SumalsTest::ReportModel> model;
    TableWidget widget{&user, &view};

    explicit Fixture(std::unique_ptr<SumalsTest::ReportModel> reportModel = makeLargeModel())
        : model(std::move(reportModel))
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

// Shown as on screen; the events let the view lay out the rows of the refilled model.
void showAndSettle(QWidget &widget, QTreeView &view)
{
    widget.resize(900, 700);
    widget.show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(view.model()->rowCount());
}

// Each iteration starts from the first rows, sorted and laid out, and changes every item once.
// The order is the widget's own for a fresh model: the view's default sort column, ascending
// (the proxy benchmarks time both directions).
void BM_TableWidgetChanges(benchmark::State &state)
{
    Fixture f(SumalsTest::makeReportModel(changes().rows, changes().columns));
    f.widget.setModel(f.model.get(), nullptr);
    const SumalsSortProxyModel *proxy = f.widget.sortProxyModel();
    if (proxy->sortedSection() != priceColumn || proxy->sortedOrder() != Qt::AscendingOrder) {
        state.SkipWithError("the table widget is not sorted by the price column, ascending");
        return;
    }
    const auto sameAsFreshSort = [&f, proxy] {
        SumalsSortProxyModel fresh(&f.user, &f.view, nullptr);
        fresh.setSourceModel(f.model.get());
        fresh.sort(priceColumn, Qt::AscendingOrder);
        return SumalsTest::rowOrder(proxy) == SumalsTest::rowOrder(&fresh);
    };
    QTreeView &view = *f.widget.treeView();
    SortChanges::timeChanges(
        state, *f.model, changes(), *view.model(), [&f, &view] { showAndSettle(f.widget, view); }, sameAsFreshSort);
}

void BM_TreeViewChanges(benchmark::State &state)
{
    auto model = SumalsTest::makeReportModel(changes().rows, changes().columns);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(model.get());
    QTreeView view;
    view.setModel(&proxy);
    view.setSortingEnabled(true);
    view.sortByColumn(priceColumn, Qt::AscendingOrder);
    SortChanges::timeChanges(state, *model, changes(), proxy, [&view] { showAndSettle(view, view); });
}

BENCHMARK(BM_SetModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResortAfterDataChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreQuantitiesEditedNoneEdited)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintOneScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableWidgetChanges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeViewChanges)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    changes();
    SortChanges::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(SortChanges::describe(changes(), Qt::AscendingOrder), "table widget", "BM_TableWidgetChanges",
                        "tree view over a plain proxy", "BM_TreeViewChanges", 2.00);
    benchmark::Shutdown();
    return 0;
}
