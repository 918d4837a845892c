/*
 * Runs a complete TableWidget on the fixture's three-item report model and checks mostly the order
 * in which the rows come out. Each test builds its own Table, sets up the view and any stored sort
 * first, and only then creates the widget and gives it a model. Sort state travels from header
 * clicks through the sort proxy into the user's settings, where the next widget for the same view
 * finds it. Tests that click or measure need makeShown(), because sections and buttons have no
 * final geometry before that. Later tests cover model lifetime, null arguments and number editing
 * through the proxies.
 */
#include "TableWidgetFixture.h"

#include "ColumnTransportItemDelegate.h"
#include "CostingTransport.h"
#include "IconFromStringProxyModel.h"
#include "KorvoColumnsMenu.h"
#include "KorvoSettingsButton.h"
#include "ScopedInitializedTableWidget.h"
#include "SumalsRoles.h"
#include "SumalsSortProxyModel.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

using namespace TableTest;

namespace {

// Both keys end in the view's name, "Material", and must match the ones Table::storeSort() writes.
const QString SectionKey = QStringLiteral("SumalViewSortedSection_Material");
const QString OrderKey = QStringLiteral("SumalViewSortedOrder_Material");

// The default is an invalid QVariant, so a caller can tell a key that was never stored from a
// stored 0.
QVariant stored(Table &t, const QString &key)
{
    return viewSettingsFile(&t.user)->valueForUnregisteredKey(key, QVariant(), QString());
}

// Aims at the middle of the section, away from the edges where a press would start a resize. A
// section at x 100 that is 80 wide is clicked at x 140. The click goes to the viewport, since that
// is the widget that receives a header's mouse events.
void clickSection(QHeaderView *header, int section)
{
    const QPoint point(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                       header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, point);
}

// One quantity row for areQuantitiesEdited: its type and its roles 278 and 279.
struct QuantityRow
{
    GroupRow::Type type;
    double quantity;
    double ordered;
};
using QuantityRows = QList<QuantityRow>;

} // namespace

// Lets the list travel through QTest::addColumn() and QFETCH. The macro has to stand outside any
// namespace, hence its place after the anonymous one.
Q_DECLARE_METATYPE(QuantityRows)

class TableWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void restoresSortState_data();
    void restoresSortState();
    void headerClickIsStoredForTheNextWidget();
    void keepPanelOrder_data();
    void keepPanelOrder();
    void keepPanelOrderSurvivesDataChanges();
    void invalidateSortingWithoutModelDoesNothing();
    void columnFilterLayout_data();
    void columnFilterLayout();
    void columnMenuListsHidableColumns();
    void areQuantitiesEdited_data();
    void areQuantitiesEdited();
    void sameModelTwiceChangesNothing();
    void newModelDropsOldTransportDelegates();
    void destroyedModelIsForgotten();
    void scopeGuard_data();
    void scopeGuard();
    void proxyChainPassesModelTester();
    void withoutUserOrViewSettings_data();
    void withoutUserOrViewSettings();
    void editsNumbersInTheSystemLocale_data();
    void editsNumbersInTheSystemLocale();
};

void TableWidgetTest::restoresSortState_data()
{
    QTest::addColumn<QString>("defaultColumn");
    QTest::addColumn<int>("storedSection"); // -1: nothing stored
    QTest::addColumn<int>("storedOrder");
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("shown");

    // Ascending by reference: c has R1, a has R2 and b has R3.
    QTest::newRow("default column found by its id") << "reference" << -1 << 0 << 2 << "c a b";
    // Order 1 is Qt::DescendingOrder, and the prices 30, 20 and 10 give b, c, a. The default
    // column is ignored once a sort is stored.
    QTest::newRow("stored section and order win") << "reference" << 3 << 1 << 3 << "b c a";
    QTest::newRow("no column has the default id") << "nothing" << -1 << 0 << -1 << "a b c";
    // The model has sections 0 to 4. Section 9 is still reported as the sorted one, but the rows
    // stay in the model's order.
    QTest::newRow("stored section the model no longer has") << "reference" << 9 << 0 << 9 << "a b c";
}

void TableWidgetTest::restoresSortState()
{
    QFETCH(QString, defaultColumn);
    QFETCH(int, storedSection);
    QFETCH(int, storedOrder);
    QFETCH(int, section);
    QFETCH(QString, shown);
    Table t(defaultColumn);
    // With -1 nothing is written, so the widget finds no entry and falls back on the view's
    // default column.
    if (storedSection >= 0)
        t.storeSort(storedSection, storedOrder);

    t.make()->setModel(t.model.get(), nullptr);

    QCOMPARE(t.shown(), shown);
    // The proxy and the header indicator are checked separately, because the rows could be sorted
    // correctly while the arrow stands on another column.
    QCOMPARE(t.widget->sortProxyModel()->sortedSection(), section);
    QCOMPARE(t.widget->treeView()->header()->sortIndicatorSection(), section);
}

void TableWidgetTest::headerClickIsStoredForTheNextWidget()
{
    Table t;
    QVERIFY(t.makeShown());
    QHeaderView *header = t.widget->treeView()->header();

    // The table starts sorted by section 2, so the first click sorts section 1 ascending and the
    // second turns it to descending: values 3, 2, 1 give a, c, b.
    clickSection(header, 1);
    clickSection(header, 1);
    QCOMPARE(t.shown(), QStringLiteral("a c b"));
    QCOMPARE(stored(t, SectionKey).toInt(), 1);
    QCOMPARE(stored(t, OrderKey).toInt(), int(Qt::DescendingOrder));

    // The second widget shares only the user and the view with the first, so its sort can come
    // only through the stored settings. The model is declared first and therefore outlives the
    // widget.
    auto second = makeModel();
    TableWidget next(&t.user, &t.view);
    next.setModel(second.get(), nullptr);
    QCOMPARE(labels(next.treeView()->model()), QStringLiteral("a c b"));
    QCOMPARE(next.treeView()->header()->sortIndicatorSection(), 1);
    QCOMPARE(next.treeView()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(next.sortProxyModel()->sortedSection(), 1);
}

void TableWidgetTest::keepPanelOrder_data()
{
    QTest::addColumn<bool>("canKeep");
    QTest::addColumn<bool>("lastHidden");
    QTest::addColumn<QString>("keptOrder");
    QTest::addColumn<bool>("headerSortsWhileKept");

    // The panel order is b 0, c 1, a 2. Its column is hidden in a view that may keep that order,
    // while in the other view it is an ordinary visible column.
    QTest::newRow("view that may keep the panel order") << true << true << "b c a" << false;
    QTest::newRow("view that may not") << false << false << "c a b" << true;
}

void TableWidgetTest::keepPanelOrder()
{
    QFETCH(bool, canKeep);
    QFETCH(bool, lastHidden);
    QFETCH(QString, keptOrder);
    QFETCH(bool, headerSortsWhileKept);
    Table t(QStringLiteral("reference"), 0, canKeep);
    QVERIFY(t.makeShown());
    TableWidget *w = t.widget.get();
    QHeaderView *header = w->treeView()->header();
    QCOMPARE(header->isSectionHidden(4), lastHidden);

    // Only a view that may keep the panel order changes here: it sorts by the hidden column and
    // switches off sorting by header. The other view goes on showing its reference order.
    w->invalidateSorting(true);
    QCOMPARE(t.shown(), keptOrder);
    QCOMPARE(w->treeView()->isSortingEnabled(), headerSortsWhileKept);

    // Sorting by value ascending also gives b, c, a, the same as the panel order. The rows alone
    // can't show whether the click was ignored, so the stored section is compared with its state
    // before the click.
    const QVariant storedBefore = stored(t, SectionKey);
    clickSection(header, 1);
    QCOMPARE(t.shown(), headerSortsWhileKept ? QStringLiteral("b c a") : keptOrder);
    QCOMPARE(stored(t, SectionKey), headerSortsWhileKept ? QVariant(1) : storedBefore);

    // Leaving the mode brings back the sort from before it, by reference, since the click was
    // ignored. In the other view the clicked sort by value simply stays.
    w->invalidateSorting(false);
    QVERIFY(w->treeView()->isSortingEnabled());
    QCOMPARE(t.shown(), headerSortsWhileKept ? QStringLiteral("b c a") : QStringLiteral("c a b"));
    // Header clicks are stored again once the mode has ended. In the second case this click only
    // reverses the order, so the section is still 1.
    clickSection(header, 1);
    QCOMPARE(stored(t, SectionKey).toInt(), 1);
}

// The report model changes while the panel order is kept: the table sorts again by the
// hidden column, but the user's stored sort stays for when the mode ends.
void TableWidgetTest::keepPanelOrderSurvivesDataChanges()
{
    Table t(QStringLiteral("reference"), 0, true);
    t.storeSort(1, 1);
    TableWidget *w = t.make();
    w->setModel(t.model.get(), nullptr);
    QCOMPARE(t.shown(), QStringLiteral("a c b"));
    w->invalidateSorting(true);

    // Row a goes from 3 to 5 and stays the largest value, so a descending sort by value would show
    // a, c, b. Seeing b, c, a proves that the panel order is still in force after the change.
    t.model->setData(t.model->index(0, 1), 5);
    QCOMPARE(t.shown(), QStringLiteral("b c a"));
    QCOMPARE(stored(t, SectionKey).toInt(), 1);
    QCOMPARE(stored(t, OrderKey).toInt(), 1);

    // The indicator stands on the hidden column 4 during the mode, while the stored section is
    // still 1.
    QCOMPARE(w->treeView()->header()->sortIndicatorSection(), 4);

    // The proxy and the header must both return to section 1 descending. If only one did, the
    // arrow and the rows would disagree.
    w->invalidateSorting(false);
    QCOMPARE(t.shown(), QStringLiteral("a c b"));
    QCOMPARE(w->sortProxyModel()->sortedSection(), 1);
    QCOMPARE(w->sortProxyModel()->sortedOrder(), Qt::DescendingOrder);
    QCOMPARE(w->treeView()->header()->sortIndicatorSection(), 1);
    QCOMPARE(w->treeView()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
}

// The view may keep the panel order, so the missing model is what makes both calls do nothing. The
// sorted section stays -1 and no key is written.
void TableWidgetTest::invalidateSortingWithoutModelDoesNothing()
{
    Table t(QStringLiteral("reference"), 0, true);
    TableWidget *w = t.make();

    w->invalidateSorting(true);
    w->invalidateSorting(false);

    QVERIFY(w->treeView()->isSortingEnabled());
    QCOMPARE(w->sortProxyModel()->sortedSection(), -1);
    QVERIFY(!stored(t, SectionKey).isValid());
    QCOMPARE(w->model(), nullptr);
}

void TableWidgetTest::columnFilterLayout_data()
{
    QTest::addColumn<int>("tableOptions");
    QTest::addColumn<bool>("hasButton");

    QTest::newRow("column filter on") << int(SumalsRoles::ColumnFilterTableOption) << true;
    QTest::newRow("column filter off") << 0 << false;
}

void TableWidgetTest::columnFilterLayout()
{
    QFETCH(int, tableOptions);
    QFETCH(bool, hasButton);
    Table t(QStringLiteral("reference"), tableOptions);
    // Positions are settled only once the window is shown and laid out.
    QVERIFY(t.makeShown());
    TableWidget *w = t.widget.get();

    auto *button = w->findChild<KorvoSettingsButton *>();
    QCOMPARE(button != nullptr, hasButton);
    if (button)
        QCOMPARE(button->pos(), QPoint(25, 0));
    // The button takes the place of the margin: the table starts at the same x either way.
    QCOMPARE(w->treeView()->x(), 50);
}

void TableWidgetTest::columnMenuListsHidableColumns()
{
    Table t(QStringLiteral("reference"), SumalsRoles::ColumnFilterTableOption);
    QVERIFY(t.makeShown());
    TableWidget *w = t.widget.get();
    QHeaderView *header = w->treeView()->header();
    // Hidden before the menu opens, so that one of its entries starts unchecked.
    header->hideSection(2);

    // The click returns while the menu is still open, so the menu doesn't block in an event loop
    // of its own. If it did, the test would hang here.
    QTest::mouseClick(w->findChild<KorvoSettingsButton *>(), Qt::LeftButton);
    auto *menu = header->findChild<KorvoColumnsMenu *>();
    QVERIFY(menu);
    QVERIFY(menu->isVisible());

    QStringList entries;
    for (const QAction *action : menu->actions())
        entries << action->text() + (action->isChecked() ? "+" : "-");
    // Label and panelOrder are missing because the fixture marks them with false. The menu
    // positions 0, 1 and 2 therefore stand for sections 1, 2 and 3.
    QCOMPARE(entries, QStringList({"Value+", "Reference-", "Price+"}));

    // The third entry hides the visible Price section and the second shows Reference again, so
    // both directions of the toggle are covered. Neither may leave a current cell in the table.
    menu->actions().at(2)->trigger();
    QVERIFY(header->isSectionHidden(3));
    menu->actions().at(1)->trigger();
    QVERIFY(!header->isSectionHidden(2));
    QVERIFY(!w->treeView()->currentIndex().isValid());

    menu->close();
    // The closed menu is deleted from the event loop, so the check has to wait for it.
    QTRY_VERIFY(!header->findChild<KorvoColumnsMenu *>());
}

void TableWidgetTest::areQuantitiesEdited_data()
{
    QTest::addColumn<bool>("hasQuantityOrderColumn");
    QTest::addColumn<QuantityRows>("rows");
    QTest::addColumn<bool>("edited");

    const QuantityRows differing{{GroupRow::Item, 2.0, 2.0}, {GroupRow::Item, 3.0, 4.0}};
    // The rows do differ, but without that column in the view settings the answer is false.
    QTest::newRow("view without a quantityOrder column") << false << differing << false;
    QTest::newRow("one item differs") << true << differing << true;
    QTest::newRow("all items equal") << true << QuantityRows{{GroupRow::Item, 2.0, 2.0}, {GroupRow::Item, 7.5, 7.5}} << false;
    // The comparison is relative: 1000 against 1000.0000000001 counts as equal, while the next
    // case, 1000 against 1000.000001, counts as edited.
    QTest::newRow("difference below one part in 10^12")
        << true << QuantityRows{{GroupRow::Item, 1000.0, 1000.0 * (1.0 + 1e-13)}} << false;
    QTest::newRow("difference of one part in 10^9")
        << true << QuantityRows{{GroupRow::Item, 1000.0, 1000.0 * (1.0 + 1e-9)}} << true;
    // At zero a relative tolerance is zero too, so this pair and the next pin down that 0 equals 0
    // but not 1.
    QTest::newRow("both zero") << true << QuantityRows{{GroupRow::Item, 0.0, 0.0}} << false;
    QTest::newRow("zero against a quantity") << true << QuantityRows{{GroupRow::Item, 0.0, 1.0}} << true;
    // Differences in rows of any other type are ignored, and the single item row has 4 in both
    // roles.
    QTest::newRow("only header, total and spacer rows differ")
        << true
        << QuantityRows{{GroupRow::Header, 1.0, 2.0}, {GroupRow::Item, 4.0, 4.0}, {GroupRow::Total, 1.0, 9.0},
                        {GroupRow::Spacer, 0.0, 3.0}}
        << false;
}

void TableWidgetTest::areQuantitiesEdited()
{
    QFETCH(bool, hasQuantityOrderColumn);
    QFETCH(QuantityRows, rows);
    QFETCH(bool, edited);

    QList<SumalsTest::ReportRow> reportRows;
    for (const QuantityRow &r : rows) {
        SumalsTest::ReportRow row;
        row.type = r.type;
        row.values = {QStringLiteral("row")};
        row.roles = {{SumalsRoles::QuantityRole, r.quantity}, {SumalsRoles::QuantityOrderRole, r.ordered}};
        reportRows << row;
    }
    Table t;
    // Set before make(), so the view has the column by the time the widget is created.
    if (hasQuantityOrderColumn)
        t.view.setColumns({ViewSettingsColumn(QStringLiteral("quantityOrder"), QStringLiteral("Ordered"), 1)});
    t.model = makeModel(reportRows);
    t.make()->setModel(t.model.get(), nullptr);

    QCOMPARE(t.widget->areQuantitiesEdited(), edited);
}

void TableWidgetTest::sameModelTwiceChangesNothing()
{
    Table t;
    // Declared after t and so destroyed before its widget. The widget has to cope with a model
    // that goes away first, which destroyedModelIsForgotten() checks.
    auto model = makeModel(items(), {{"label", "Label"}, {"transport", "Transport"}});
    CostingTransport transport;
    transport.setTransportCount(3);
    TableWidget *w = t.make();
    w->setModel(model.get(), nullptr);
    QSignalSpy resets(w->treeView()->model(), &QAbstractItemModel::modelReset);

    // The transport is new in this call, yet setting the same model again returns without using
    // it. Had it been used, column 1 would now have a delegate, as in
    // newModelDropsOldTransportDelegates().
    w->setModel(model.get(), &transport);

    QCOMPARE(resets.count(), 0);
    QCOMPARE(w->treeView()->itemDelegateForColumn(1), nullptr);
}

void TableWidgetTest::newModelDropsOldTransportDelegates()
{
    Table t;
    auto withTransport = makeModel(items(), {{"label", "Label"}, {"transport", "Transport"}});
    auto withoutTransport = makeModel(items(), {{"label", "Label"}, {"price", "Price"}});
    CostingTransport transport;
    transport.setTransportCount(3);
    TableWidget *w = t.make();
    QHeaderView *header = w->treeView()->header();

    w->setModel(withTransport.get(), &transport);
    // The transport column has a delegate in the table and another in the header. Both must go
    // with the old model, or they would paint whatever column comes to stand at index 1.
    QVERIFY(qobject_cast<ColumnTransportItemDelegate *>(w->treeView()->itemDelegateForColumn(1)));
    QVERIFY(qobject_cast<ColumnTransportItemDelegate *>(header->itemDelegateForColumn(1)));
    QCOMPARE(header->sectionResizeMode(1), QHeaderView::ResizeToContents);

    w->setModel(withoutTransport.get(), nullptr);
    QCOMPARE(w->treeView()->itemDelegateForColumn(1), nullptr);
    QCOMPARE(header->itemDelegateForColumn(1), nullptr);
    QCOMPARE(header->sectionResizeMode(1), QHeaderView::Interactive);
    // The old delegates are deleted from the event loop. The search starts at the tree view and is
    // recursive, so it covers the header's children too.
    QTRY_COMPARE(w->treeView()->findChildren<ColumnTransportItemDelegate *>().size(), 0);
}

void TableWidgetTest::destroyedModelIsForgotten()
{
    Table t;
    TableWidget *w = t.make();
    w->setModel(t.model.get(), nullptr);
    QCOMPARE(w->model(), t.model.get());

    // Destroys the model while the widget still shows it. The widget must then report no model and
    // no rows, and sort the next model by the default column as usual.
    t.model.reset();

    QCOMPARE(w->model(), nullptr);
    QCOMPARE(w->treeView()->model()->rowCount(), 0);
    auto next = makeModel();
    w->setModel(next.get(), nullptr);
    QCOMPARE(t.shown(), QStringLiteral("c a b"));
}

void TableWidgetTest::scopeGuard_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("model taken away at the end of the scope") << false;
    QTest::newRow("model kept") << true;
}

void TableWidgetTest::scopeGuard()
{
    QFETCH(bool, keep);
    Table t;
    TableWidget *w = t.make();
    {
        // The guard sets the model when it is made. When it is destroyed at the closing brace it
        // takes the model away, unless keep is true.
        ScopedInitializedTableWidget scoped(w, keep, t.model.get());
        QVERIFY(bool(scoped));
        QCOMPARE(scoped.get(), w);
        QCOMPARE(scoped->model(), t.model.get());
        QCOMPARE(t.shown(), QStringLiteral("c a b"));
    }
    QCOMPARE(w->model(), keep ? t.model.get() : nullptr);
    QCOMPARE(w->treeView()->model()->rowCount(), keep ? 3 : 0);

    // A guard without a widget converts to false, and its destructor at the end of the test runs
    // without one too.
    ScopedInitializedTableWidget none(nullptr, false, t.model.get());
    QVERIFY(!none);
}

// The tester watches every proxy of the chain through model changes, sorts and model swaps.
void TableWidgetTest::proxyChainPassesModelTester()
{
    Table t;
    TableWidget *w = t.make();
    // Attached before the first setModel(), so that change is watched too. In QtTest mode a broken
    // model rule fails this test.
    QAbstractItemModelTester viewModel(w->treeView()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester sortProxy(w->sortProxyModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester iconProxy(w->findChild<IconFromStringProxyModel *>(),
                                       QAbstractItemModelTester::FailureReportingMode::QtTest);

    w->setModel(t.model.get(), nullptr);
    // The new row d has reference R0 and so comes before R1, R2 and R3 under the default sort.
    SumalsTest::insertReportRows(t.model.get(), 1, {SumalsTest::item({"d", 0, "R0", 5.0, 3})});
    QCOMPARE(t.shown(), QStringLiteral("d c a b"));
    w->treeView()->sortByColumn(3, Qt::DescendingOrder);
    QCOMPARE(t.shown(), QStringLiteral("b c a d"));
    // Source row 0 is a. Its price rises from 10 to 99, which moves it from third to first in the
    // descending order of 99, 30, 20, 5.
    t.model->setData(t.model->index(0, 3), 99.0);
    QCOMPARE(t.shown(), QStringLiteral("a b c d"));
    t.model->removeRow(0);
    // The refill brings back the original prices, and the descending sort by price is still in
    // force: 30, 20, 10 give b, c, a.
    SumalsTest::refillReportModel(t.model.get(), items(), columns());
    QCOMPARE(t.shown(), QStringLiteral("b c a"));

    auto other = makeModel();
    w->setModel(other.get(), nullptr);
    w->setModel(nullptr, nullptr);
    QCOMPARE(w->treeView()->model()->rowCount(), 0);
}

void TableWidgetTest::withoutUserOrViewSettings_data()
{
    QTest::addColumn<bool>("withUser");
    QTest::addColumn<bool>("withView");
    QTest::newRow("no user") << false << true;
    QTest::newRow("no view settings") << true << false;
    QTest::newRow("neither") << false << false;
}

// The host may hand a table widget a null user or view settings: it warns, shows the rows in
// the model's order, and neither sorts nor stores anything on header clicks.
void TableWidgetTest::withoutUserOrViewSettings()
{
    QFETCH(bool, withUser);
    QFETCH(bool, withView);
    Table t(QStringLiteral("reference"), SumalsRoles::ColumnFilterTableOption, true);
    // A stored descending sort by price would show b, c, a. The expected a, b, c thus proves that
    // it isn't applied when the user or the view is missing.
    t.storeSort(3, 1);
    // The expected warnings have to be announced before the widget is constructed. QTest also
    // fails the test when an announced message never comes.
    if (!withUser)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^TableWidget: no user")));
    if (!withView)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^TableWidget: no view settings")));
    TableWidget widget(withUser ? &t.user : nullptr, withView ? &t.view : nullptr);
    widget.setModel(t.model.get(), nullptr);
    widget.resize(600, 300);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    QCOMPARE(labels(widget.treeView()->model()), QStringLiteral("a b c"));
    // Sorting by reference would give c, a, b, so the unchanged order shows that the click did
    // nothing.
    clickSection(widget.treeView()->header(), 2);
    QCOMPARE(labels(widget.treeView()->model()), QStringLiteral("a b c"));
    widget.invalidateSorting(true);
    widget.invalidateSorting(false);
    QCOMPARE(labels(widget.treeView()->model()), QStringLiteral("a b c"));
    QVERIFY(!widget.areQuantitiesEdited());

    // The stored sort of the view is left as it was, and nothing is stored under an empty name.
    QCOMPARE(stored(t, SectionKey).toInt(), 3);
    QCOMPARE(stored(t, OrderKey).toInt(), 1);
    QVERIFY(!stored(t, QStringLiteral("SumalViewSortedSection_")).isValid());
}

void TableWidgetTest::editsNumbersInTheSystemLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("shownBefore");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shownAfter");

    // Whatever default locale the host sets, the table shows and reads numbers in the system's.
    const QLocale system = QLocale::system();
    QLocale typing = system;
    // The typed text has no group separators, while the shown text may have them: in an English
    // system locale 1234.75 is typed but 1,234.75 is shown.
    typing.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString shownBefore = system.toString(10.0, 'f', 2);
    QTest::newRow("french default locale") << QLocale(QLocale::French, QLocale::France) << shownBefore
                                           << typing.toString(1234.75, 'f', 2) << 1234.75
                                           << system.toString(1234.75, 'f', 2);
    // Typed with one decimal but shown with two, because the price column is set to two decimals:
    // 12.5 becomes 12.50 in an English system locale.
    QTest::newRow("english default locale") << QLocale(QLocale::English, QLocale::UnitedStates) << shownBefore
                                            << typing.toString(12.5, 'f', 1) << 12.5 << system.toString(12.5, 'f', 2);
}

// A double-click editor on a price cell, through the whole proxy chain: the editor gets the
// number in the user's locale, and what the user types there reaches the report model as a number.
void TableWidgetTest::editsNumbersInTheSystemLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, shownBefore);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, shownAfter);
    QLocale::setDefault(locale);
    // The default locale belongs to the whole process. The guard resets it even when a failed
    // check returns from the test early.
    auto restoreLocale = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
    // Sorting by label puts row a first in both the view and the model, and a changed price can't
    // move it. The checks below can therefore use row 0 on both sides.
    Table t(QStringLiteral("label"));
    // The editor takes its upper bound from this header role, and without it would accept nothing
    // above zero.
    t.model->setHeaderData(3, Qt::Horizontal, 99999.0, SumalsRoles::HeaderEditorMaximumRole);
    QVERIFY(t.makeShown());
    QTreeView *view = t.widget->treeView();
    const QModelIndex price = view->model()->index(0, 3); // row a

    view->edit(price);
    auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(price));
    QVERIFY(editor);
    QCOMPARE(editor->text(), shownBefore);
    // The typed text must replace the old number instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return); // the delegate commits from the event loop

    QTRY_COMPARE(t.model->index(0, 3).data(Qt::EditRole).toDouble(), stored);
    QCOMPARE(t.model->index(0, 3).data(Qt::EditRole).typeId(), QMetaType::Double);
    QCOMPARE(view->model()->index(0, 3).data().toString(), shownAfter);
}

QTEST_MAIN(TableWidgetTest)
#include "TableWidgetTest.moc"
