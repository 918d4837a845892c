/*
 * Checks the transport badge by counting coloured pixels in a grabbed image of a real table. The
 * tests build a one-group model, give it to a TableWidget together with a transport count, show
 * the window and look at the total row of column 1. The badge is recognised by red pixels and its
 * count by blue ones, a colour that initTestCase puts into the palette before the tables are made.
 */
#include "TableWidgetFixture.h"

#include "ColumnTransportItemDelegate.h"
#include "CostingTransport.h"
#include "SumalsRoles.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>

using namespace TableTest;

namespace {

constexpr int TransportColumn = 1;

// One group: spacer, header, two items, total, spacer; column 1 holds amounts.
std::unique_ptr<SumalsTest::ReportModel> groupModel(const QString &secondColumnId)
{
    SumalsTest::ReportGroup group{QStringLiteral("Protection"),
                                  {SumalsTest::item({"Breaker", 12.0}), SumalsTest::item({"Fuse", 3.0})}};
    // The item amounts are 12 and 3, with their sum 15 in the total row. The id of the second
    // column is the parameter, as it decides whether this is the transport column.
    group.totalValues = {QStringLiteral("Total"), 15.0};
    return SumalsTest::makeReportModel(QList<SumalsTest::ReportGroup>{group},
                                       {{QStringLiteral("label"), QStringLiteral("Label")},
                                        {secondColumnId, QStringLiteral("Amount"), 2},
                                        {QStringLiteral("unit"), QStringLiteral("Unit")}});
}

bool isBadgeRed(const QColor &c)
{
    // Wide limits let shaded pixels count too. White fails because its green and blue are 255, and
    // the count's colour (0, 0, 230) fails on red, so no pixel can pass both colour tests.
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
}

bool isCountBlue(const QColor &c)
{
    return c.blue() > 150 && c.red() < 120 && c.green() < 120;
}

// Pixels of the cell at (row, column) of the shown table that pass the test.
int cellPixels(const QImage &image, QTreeView *view, int row, int column, bool (*test)(const QColor &))
{
    // visualRect is in viewport coordinates, like the grabbed image. A hidden or invalid cell
    // gives an empty rectangle, so the loops do not run and the count is 0.
    const QRect rect = view->visualRect(view->model()->index(row, column)) & image.rect();
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += test(image.pixelColor(x, y));
    return count;
}

QImage shownTable(TableWidget *widget)
{
    widget->resize(700, 320);
    widget->show();
    // A null image reports a window that was not exposed in time. cellPixels counts 0 in it, so a
    // check for a visible badge fails as well.
    if (!QTest::qWaitForWindowExposed(widget))
        return {};
    return widget->treeView()->viewport()->grab().toImage();
}

// Row number of each row type in the table as shown (its first spacer is hidden).
int shownRow(QTreeView *view, GroupRow::Type type)
{
    for (int row = 0; row < view->model()->rowCount(); ++row)
        if (view->model()->index(row, 0).data(SumalsRoles::RowTypeRole).toInt() == type)
            return row;
    // -1 leads to an invalid index in cellPixels, which then counts 0 pixels.
    return -1;
}

} // namespace

class ColumnTransportItemDelegateTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void badgeOnTransportTotals_data();
    void badgeOnTransportTotals();
    void badgeGoesWithTheTransport();
    void badgeWidensTheColumn();
    void noBadgeAfterAnotherModel();
};

void ColumnTransportItemDelegateTest::initTestCase()
{
    // The count is drawn in BrightText; blue tells it apart from the red image.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::BrightText, QColor(0, 0, 230));
    QApplication::setPalette(palette);
}

void ColumnTransportItemDelegateTest::badgeOnTransportTotals_data()
{
    QTest::addColumn<QString>("columnId");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("badge");

    // The rows meet the limit from both sides, 2 with a badge and 1 without. The last row keeps a
    // high count and changes only the column id.
    QTest::newRow("transport column, three transports") << "transport" << 3 << true;
    QTest::newRow("transport column, two transports") << "transport" << 2 << true;
    QTest::newRow("transport column, one transport") << "transport" << 1 << false;
    QTest::newRow("transport column, no transport") << "transport" << 0 << false;
    QTest::newRow("other column, three transports") << "price" << 3 << false;
}

void ColumnTransportItemDelegateTest::badgeOnTransportTotals()
{
    QFETCH(QString, columnId);
    QFETCH(int, count);
    QFETCH(bool, badge);
    // Locals are destroyed in reverse order, so the transport and the model go before t.
    Table t{QString()};
    auto model = groupModel(columnId);
    CostingTransport transport;
    transport.setTransportCount(count);
    TableWidget *w = t.make();
    w->setModel(model.get(), &transport);

    const QImage image = shownTable(w);
    QVERIFY(!image.isNull());
    QTreeView *view = w->treeView();
    const int total = shownRow(view, GroupRow::Total);

    const int red = cellPixels(image, view, total, TransportColumn, isBadgeRed);
    const int blue = cellPixels(image, view, total, TransportColumn, isCountBlue);
    if (badge) {
        // Lower bounds, since the exact number of pixels depends on how the image and the digits
        // are rendered. Without a badge the red count must be exactly 0.
        QVERIFY2(red > 40, qPrintable(QString::number(red)));
        QVERIFY2(blue > 5, qPrintable(QString::number(blue)));
    } else {
        QCOMPARE(red, 0);
    }
    // Never on another row or another column.
    for (int row = 0; row < view->model()->rowCount(); ++row)
        for (int column = 0; column < view->model()->columnCount(); ++column)
            if (row != total || column != TransportColumn)
                QCOMPARE(cellPixels(image, view, row, column, isBadgeRed), 0);
}

void ColumnTransportItemDelegateTest::badgeGoesWithTheTransport()
{
    Table t{QString()};
    auto model = groupModel(QStringLiteral("transport"));
    auto transport = std::make_unique<CostingTransport>();
    transport->setTransportCount(3);
    TableWidget *w = t.make();
    w->setModel(model.get(), transport.get());
    QVERIFY(cellPixels(shownTable(w), w->treeView(), shownRow(w->treeView(), GroupRow::Total), TransportColumn,
                       isBadgeRed) > 40);

    // The model stays in the table, so the badge has to vanish because its transport is gone. The
    // check before this line proves that the badge was there.
    transport.reset();

    // Grabbing renders the viewport afresh, so no repaint has to be waited for.
    const QImage image = w->treeView()->viewport()->grab().toImage();
    QCOMPARE(cellPixels(image, w->treeView(), shownRow(w->treeView(), GroupRow::Total), TransportColumn, isBadgeRed), 0);
}

void ColumnTransportItemDelegateTest::badgeWidensTheColumn()
{
    auto widthFor = [](int count) {
        // A new table for each count, so that no width carries over from the one before.
        Table t{QString()};
        auto model = groupModel(QStringLiteral("transport"));
        CostingTransport transport;
        transport.setTransportCount(count);
        TableWidget *w = t.make();
        w->setModel(model.get(), &transport);
        // Called to have the table shown and laid out; the image itself is not needed.
        shownTable(w);
        return w->treeView()->header()->sectionSize(TransportColumn);
    };
    // Room for the image and the count: more transports, more digits, a wider column.
    const int one = widthFor(1);
    const int three = widthFor(3);
    const int twelve = widthFor(12);
    QVERIFY2(one < three && three < twelve, qPrintable(QStringLiteral("%1 %2 %3").arg(one).arg(three).arg(twelve)));
}

// A transport column followed by a model whose same column is unrelated: no badge there.
void ColumnTransportItemDelegateTest::noBadgeAfterAnotherModel()
{
    Table t{QString()};
    auto withTransport = groupModel(QStringLiteral("transport"));
    auto withoutTransport = groupModel(QStringLiteral("price"));
    CostingTransport transport;
    transport.setTransportCount(3);
    TableWidget *w = t.make();
    w->setModel(withTransport.get(), &transport);
    QVERIFY(cellPixels(shownTable(w), w->treeView(), shownRow(w->treeView(), GroupRow::Total), TransportColumn,
                       isBadgeRed) > 40);

    // The first transport is still alive with its count of 3, so a delegate left on column 1 would
    // go on painting the badge over these totals.
    w->setModel(withoutTransport.get(), nullptr);

    const QImage image = shownTable(w);
    QCOMPARE(cellPixels(image, w->treeView(), shownRow(w->treeView(), GroupRow::Total), TransportColumn, isBadgeRed), 0);
}

QTEST_MAIN(ColumnTransportItemDelegateTest)
#include "ColumnTransportItemDelegateTest.moc"
