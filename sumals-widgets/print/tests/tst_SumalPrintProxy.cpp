/*
 * Checks the print proxy over small product models that makeProductModel builds from a text: which
 * source columns it shows and in what order, the background of alternate rows, the header colour,
 * and the header of an empty table. Each test sets the source model first and the source columns
 * second, then reads the result through the proxy. Three of the four attach a
 * QAbstractItemModelTester before the source is set, so that a wrong index or model signal in
 * either step fails the test.
 */
#include "SumalPrintProxy.h"

#include "PrintFixture.h"
#include "SumalPrintHelper.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QTest>

using namespace PrintTest;

class TestSumalPrintProxy : public QObject
{
    Q_OBJECT

private slots:
    void bandsRowsFromTheFirst();
    void showsTheListedColumnsInOrder();
    void colorsOnlyTheHorizontalHeader();
    void keepsItsHeaderWithoutRows();
};

void TestSumalPrintProxy::bandsRowsFromTheFirst()
{
    auto source = makeProductModel(QStringLiteral("M:A M:B M:C"));
    SumalPrintProxy proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source.get());
    proxy.setSourceColumns({0, 2});

    QStringList bands;
    // Proxy column 1 is source column 2 here, so the band must reach past the first column. Rows 0
    // and 2 are grey, row 1 white.
    for (int row = 0; row < proxy.rowCount(); ++row)
        bands.append(proxy.index(row, 1).data(Qt::BackgroundRole).value<QColor>().name().toUpper());
    QCOMPARE(bands.join(QLatin1Char(' ')), QStringLiteral("#F7F7F8 #FFFFFF #F7F7F8"));
    QCOMPARE(SumalPrintHelper::alternateRowColor(), QColor(0xF7, 0xF7, 0xF8));
    // Other roles are the source's.
    QCOMPARE(proxy.index(1, 0).data().toString(), QStringLiteral("B"));
}

void TestSumalPrintProxy::showsTheListedColumnsInOrder()
{
    auto source = makeProductModel(QStringLiteral("Merval:A1x4 Tarlon:T1x2"));
    SumalPrintProxy proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source.get());
    // The list names the source column for each proxy column: Qty (2) becomes column 0 and
    // Reference (0) column 1.
    proxy.setSourceColumns({2, 0});

    QCOMPARE(proxy.columnCount(), 2);
    QCOMPARE(proxy.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Qty"));
    QCOMPARE(proxy.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Reference"));
    QCOMPARE(proxy.index(1, 0).data().toInt(), 2);
    QCOMPARE(proxy.index(1, 1).data().toString(), QStringLiteral("T1"));
    QCOMPARE(proxy.mapFromSource(source->index(0, 2)), proxy.index(0, 0));
    // Source column 1 is not in the list, so it must map to no proxy index at all.
    QVERIFY(!proxy.mapFromSource(source->index(0, 1)).isValid());
}

void TestSumalPrintProxy::colorsOnlyTheHorizontalHeader()
{
    auto source = makeProductModel(QStringLiteral("M:A M:B"));
    // Green in the source tells a vertical header passed through from one painted by the proxy.
    source->setHeaderData(0, Qt::Vertical, QColor(Qt::green), Qt::ForegroundRole);
    SumalPrintProxy proxy;
    proxy.setSourceModel(source.get());
    proxy.setSourceColumns({1, 0});

    QCOMPARE(proxy.headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(0x31, 0x6A, 0x98));
    QCOMPARE(proxy.headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), SumalPrintHelper::blue());
    QCOMPARE(proxy.headerData(0, Qt::Vertical, Qt::ForegroundRole).value<QColor>(), QColor(Qt::green));
    QVERIFY(!proxy.index(0, 0).data(Qt::ForegroundRole).isValid());
}

void TestSumalPrintProxy::keepsItsHeaderWithoutRows()
{
    auto source = makeProductModel(QString());
    SumalPrintProxy proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source.get());
    proxy.setSourceColumns({1});
    QCOMPARE(proxy.rowCount(), 0);
    QCOMPARE(proxy.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Brand"));
}

QTEST_GUILESS_MAIN(TestSumalPrintProxy)
#include "tst_SumalPrintProxy.moc"
