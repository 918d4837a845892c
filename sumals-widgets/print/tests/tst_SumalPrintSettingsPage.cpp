/*
 * Checks a single settings page, which shows a table's print configuration as check boxes and an
 * ordered column list and gives the edited one back from tableConfig(). init() prepares a report
 * model, a columns proxy over it and a view; each test then varies the saved columns, the brands,
 * the option flags or the model. Results are compared as short texts: shown() for the list on
 * screen and selectionText() for the returned selection. The pages are never shown, so visibility
 * is judged by each widget's own hidden flag.
 */
#include "SumalPrintSettingsPage.h"

#include "ColumnsProxyModel.h"
#include "PrintFixture.h"
#include "ReorderableListWidget.h"
#include "ReportModelBuilder.h"
#include "SumalColumnsSelection.h"
#include "ViewSettingsSumal.h"

#include <QCheckBox>
#include <QListView>
#include <QTest>

#include <memory>

using namespace PrintTest;
using namespace SumalsTest;
using Options = SumalPrintHelper::OptionalFlags;

namespace {

// Columns a, b, c with titles A, B, C and a column "n" without a title.
QList<ReportColumn> columns()
{
    // "n" has an id but an empty title, and no expected list contains it: a column without a title
    // is not offered.
    return {{QStringLiteral("a"), QStringLiteral("A")},
            {QStringLiteral("b"), QStringLiteral("B")},
            {QStringLiteral("c"), QStringLiteral("C")},
            {QStringLiteral("n"), QString()}};
}

// The column list as "title+" (ticked) or "title-".
QString shown(const SumalPrintSettingsPage &page)
{
    QStringList items;
    for (const ReorderableListWidget::Item &item : page.findChild<ReorderableListWidget *>("columnList")->items())
        items.append(item.title + (item.checked ? QLatin1Char('+') : QLatin1Char('-')));
    return items.join(QLatin1Char(' '));
}

// False for a missing child as well as for a hidden one. Only the child's own flag counts: a check
// box inside a hidden group still counts as shown unless it was hidden itself.
bool shownIn(const QWidget &page, const char *name)
{
    const QWidget *child = page.findChild<QWidget *>(QString::fromLatin1(name));
    return child && !child->isHidden();
}

} // namespace

class TestSumalPrintSettingsPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void columnList_data();
    void columnList();
    void brandsKeepTheirOwnColumns();
    void optionalLines_data();
    void optionalLines();
    void withoutModelOnlyTheOptions();
    void neverAllColumnsUnticked();

private:
    std::unique_ptr<ReportModel> m_model;
    ColumnsProxyModel m_columns;
    ViewSettingsSumal m_view;
};

void TestSumalPrintSettingsPage::init()
{
    m_model = makeReportModel(QStringLiteral("A1:1"), columns());
    m_columns.setSourceModel(m_model.get());
    // The view is assigned anew because brandsKeepTheirOwnColumns() changes its type to 0, which
    // would otherwise last into the next test.
    m_view = ViewSettingsSumal(QStringLiteral("Material"), QStringLiteral("chiffrage_materiel"));
    m_view.setType(3);
    // The view numbers the columns its own way: the columns proxy is asked first.
    m_view.setColumns({{QStringLiteral("a"), QStringLiteral("A"), 2}, {QStringLiteral("c"), QStringLiteral("C"), 0}});
}

void TestSumalPrintSettingsPage::columnList_data()
{
    // "saved" lists column ids in print order, with a leading "-" for one that is not printed.
    // "expected" is the text of shown(), which uses titles, so id "b" comes out as "B+".
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("columnsProxy");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing saved: every titled column, ticked") << "" << true << "A+ B+ C+";
    // B and A keep their saved order and ticks; C was not saved, so it follows, ticked.
    QTest::newRow("saved ones first, then the others ticked") << "b -a" << true << "B+ A- C+";
    QTest::newRow("a saved column the model lacks is dropped") << "x -c" << true << "C- A+ B+";
    // The view gives "a" the number 2, the column titled C; A is taken as placed.
    QTest::newRow("without columns proxy the view numbers the ids") << "-a" << false << "C- B+ C+";
}

void TestSumalPrintSettingsPage::columnList()
{
    QFETCH(QString, saved);
    QFETCH(bool, columnsProxy);
    QFETCH(QString, expected);

    SumalTablePrintConfig config;
    config.insert(selection(saved));
    // The cast gives both branches of the conditional one common type. Without the proxy the page
    // gets the report model itself and has to take the column numbers from the view.
    QAbstractItemModel *model = columnsProxy ? static_cast<QAbstractItemModel *>(&m_columns) : m_model.get();
    SumalPrintSettingsPage page(model, "chiffrage_materiel", Options(), config, &m_view, {}, nullptr);
    QCOMPARE(shown(page), expected);
    QVERIFY(!shownIn(page, "brandGroup"));
    QVERIFY(shownIn(page, "columnGroup"));
}

void TestSumalPrintSettingsPage::brandsKeepTheirOwnColumns()
{
    // Together with the list of brands, type 0 makes the page offer the brands; with type 3 and no
    // brands the group stays hidden.
    m_view.setType(0);
    SumalTablePrintConfig config;
    // Only Tarlon has saved columns, so Merval starts with all the titled ones, ticked and in
    // model order.
    config.insert(selection(QStringLiteral("c b a")), QStringLiteral("Tarlon"));
    SumalPrintSettingsPage page(&m_columns, "chiffrage_materiel", Options(), config, &m_view,
                                {QStringLiteral("Merval"), QStringLiteral("Tarlon")}, nullptr);
    QVERIFY(shownIn(page, "brandGroup"));
    auto *brands = page.findChild<QListView *>("brandList");
    auto *list = page.findChild<ReorderableListWidget *>("columnList");
    QCOMPARE(brands->currentIndex().data().toString(), QStringLiteral("Merval"));
    QCOMPARE(shown(page), QStringLiteral("A+ B+ C+"));

    // Merval: C first, B not printed.
    list->moveItem(2, 0);
    // After the move the rows are C, A, B, so row 2 is B.
    list->item(2)->setCheckState(Qt::Unchecked);
    QCOMPARE(shown(page), QStringLiteral("C+ A+ B-"));

    // Selecting another brand must load that brand's own columns: Tarlon shows its saved order,
    // untouched by the changes made for Merval.
    brands->setCurrentIndex(brands->model()->index(1, 0));
    QCOMPARE(shown(page), QStringLiteral("C+ B+ A+"));
    // Row 1 is B in Tarlon's order C, B, A. Going back to Merval then shows whether both sets of
    // changes are kept apart.
    list->item(1)->setCheckState(Qt::Unchecked);
    brands->setCurrentIndex(brands->model()->index(0, 0));
    QCOMPARE(shown(page), QStringLiteral("C+ A+ B-"));

    // Merval is the current brand here, so Tarlon's change must already have been stored when the
    // brand was switched.
    const SumalTablePrintConfig result = page.tableConfig();
    QCOMPARE(selectionText(result.columnSelection(QStringLiteral("Merval"))), QStringLiteral("c a -b"));
    QCOMPARE(selectionText(result.columnSelection(QStringLiteral("Tarlon"))), QStringLiteral("c -b a"));
    // With brands the columns are stored under the brand names, and the selection without a brand
    // stays empty.
    QVERIFY(result.columnSelection(QString()).isEmpty());
}

void TestSumalPrintSettingsPage::optionalLines_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("visible");

    // The flags are bits that add up: 2 alone shows the additional products, 16 alone the total,
    // and 31 = 1 + 2 + 4 + 8 + 16 all five.
    QTest::newRow("costing: all five") << 31 << "legal brandTotal brandDiscount total additional";
    QTest::newRow("material list: additional products") << 2 << "additional";
    QTest::newRow("order form: the total") << 16 << "total";
    QTest::newRow("none: no option group") << 0 << "";
}

void TestSumalPrintSettingsPage::optionalLines()
{
    QFETCH(int, flags);
    QFETCH(QString, visible);

    SumalTablePrintConfig config;
    // Two options are switched off and three left at their default, so that a box tied to the
    // wrong option is more likely to show.
    config.setPrintBrandDiscount(false);
    config.setPrintAdditionalProducts(false);
    SumalPrintSettingsPage page(&m_columns, "t", Options(flags), config, &m_view, {}, nullptr);

    const struct
    {
        const char *name;
        const char *box;
        // The order of this table is the order of the names in the "visible" column, not a
        // statement about the page's layout.
        bool checked;
    } boxes[] = {
        {"legal", "legalTextCheckBox", true},
        {"brandTotal", "brandTotalNetCheckBox", true},
        {"brandDiscount", "brandDiscountCheckBox", false},
        {"total", "totalNetCheckBox", true},
        {"additional", "additionalProductsCheckBox", false},
    };
    QStringList shownBoxes;
    for (const auto &b : boxes) {
        if (shownIn(page, b.box))
            shownBoxes.append(QString::fromLatin1(b.name));
        // Checked as the configuration says, shown or not.
        QCOMPARE(page.findChild<QCheckBox *>(b.box)->isChecked(), b.checked);
    }
    QCOMPARE(shownBoxes.join(QLatin1Char(' ')), visible);
    QCOMPARE(shownIn(page, "optionGroup"), flags != 0);
}

void TestSumalPrintSettingsPage::withoutModelOnlyTheOptions()
{
    SumalTablePrintConfig config;
    config.setStudy(true);
    config.insert(selection(QStringLiteral("b -a")));
    SumalPrintSettingsPage page(nullptr, "liste_tableaux_affaire", Options(SumalPrintHelper::PrintTotalNet), config,
                                &m_view, {}, nullptr);
    QVERIFY(!shownIn(page, "brandGroup"));
    QVERIFY(!shownIn(page, "columnGroup"));
    QVERIFY(shownIn(page, "totalNetCheckBox"));
    auto *total = page.findChild<QCheckBox *>("totalNetCheckBox");
    // The test loads no translation, so the text is the identifier itself.
    QCOMPARE(total->text(), QStringLiteral("IDS_PRIX_NET_HT_AFFAIRE"));

    // Changing an option shows that the page still writes its options when it has no columns to
    // edit.
    total->setChecked(false);
    const SumalTablePrintConfig result = page.tableConfig();
    QVERIFY(!result.printTotalNet());
    // No column was offered, so the saved columns are kept.
    QCOMPARE(selectionText(result.columnSelection()), QStringLiteral("b -a"));
}

void TestSumalPrintSettingsPage::neverAllColumnsUnticked()
{
    SumalPrintSettingsPage page(&m_columns, "t", Options(), SumalTablePrintConfig(), &m_view, {}, nullptr);
    auto *list = page.findChild<ReorderableListWidget *>("columnList");
    // A and B can be unticked, but at row 2 C is the last ticked column and must end up ticked, so
    // that something is left to print.
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setCheckState(Qt::Unchecked);
    QCOMPARE(shown(page), QStringLiteral("A- B- C+"));
}

QTEST_MAIN(TestSumalPrintSettingsPage)
#include "tst_SumalPrintSettingsPage.moc"
