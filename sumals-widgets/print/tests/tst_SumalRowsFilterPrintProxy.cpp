/*
 * Checks the filter that keeps the rows of one brand for printing, with or without factory
 * references, which in these data are those starting with 900. Products are written as
 * brand:reference, with child rows after ">" and separated by commas, and references() lists the
 * rows left at one level. The tests cover single settings, repeated changes on one proxy and child
 * rows, each with a model tester attached before the source is set.
 */
#include "SumalRowsFilterPrintProxy.h"

#include "PrintFixture.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace PrintTest;

class TestSumalRowsFilterPrintProxy : public QObject
{
    Q_OBJECT

private slots:
    void keepsOneBrand_data();
    void keepsOneBrand();
    void filtersAgainOnEachChange();
    void testsChildRowsToo();
};

void TestSumalRowsFilterPrintProxy::keepsOneBrand_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<bool>("includeFactory");
    QTest::addColumn<QString>("expected");

    // The rows include a lower-case brand, a row without a brand, and 900 both at the start and
    // inside a reference.
    const QString rows = QStringLiteral("B:A1 C:C1 B:900100 B:A900 b:A2 :X1");
    QTest::newRow("factory references excluded") << rows << "B" << false << "A1 A900";
    QTest::newRow("factory references included") << rows << "B" << true << "A1 900100 A900";
    QTest::newRow("another brand keeps only its rows") << rows << "C" << true << "C1";
    QTest::newRow("letter case makes another brand") << rows << "b" << true << "A2";
    QTest::newRow("the empty brand keeps the rows without brand") << rows << "" << true << "X1";
    QTest::newRow("a brand nobody has") << rows << "Z" << true << "";
    // 9001 starts with 900 and goes; A900 and 19000 only contain it and stay.
    QTest::newRow("900 further on is no factory reference")
        << QStringLiteral("B:9001 B:A900 B:19000") << "B" << false << "A900 19000";
}

void TestSumalRowsFilterPrintProxy::keepsOneBrand()
{
    QFETCH(QString, rows);
    QFETCH(QString, brand);
    QFETCH(bool, includeFactory);
    QFETCH(QString, expected);

    auto source = makeProductModel(rows);
    SumalRowsFilterPrintProxy proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source.get());
    // Both settings come after the source, so each has to filter rows that are already there.
    proxy.setBrand(brand);
    proxy.setIncludeFactoryReferences(includeFactory);
    QCOMPARE(proxy.brand(), brand);
    QCOMPARE(references(&proxy), expected);
}

void TestSumalRowsFilterPrintProxy::filtersAgainOnEachChange()
{
    auto source = makeProductModel(QStringLiteral("B:A1 C:C1 B:900100"));
    SumalRowsFilterPrintProxy proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source.get());
    // At construction: the empty brand, factory references included.
    QCOMPARE(references(&proxy), QString());

    proxy.setBrand(QStringLiteral("B"));
    QCOMPARE(references(&proxy), QStringLiteral("A1 900100"));
    proxy.setIncludeFactoryReferences(false);
    QCOMPARE(references(&proxy), QStringLiteral("A1"));
    proxy.setBrand(QStringLiteral("C"));
    QCOMPARE(references(&proxy), QStringLiteral("C1"));
    // The flag is set while the brand is still C and must survive the change back to B.
    proxy.setIncludeFactoryReferences(true);
    proxy.setBrand(QStringLiteral("B"));
    QCOMPARE(references(&proxy), QStringLiteral("A1 900100"));
}

void TestSumalRowsFilterPrintProxy::testsChildRowsToo()
{
    // The first parent (B) has the children K1, K2 of brand C, and 900200; the second parent (C)
    // has K3 of brand B.
    auto source = makeProductModel(QStringLiteral("B:900100>B:K1,C:K2,B:900200 C:900300>B:K3"));
    SumalRowsFilterPrintProxy proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source.get());
    proxy.setBrand(QStringLiteral("B"));

    // K3 matches the brand, but its parent does not: a matching child does not bring back its
    // parent.
    QCOMPARE(references(&proxy), QStringLiteral("900100"));
    QCOMPARE(references(&proxy, proxy.index(0, 0)), QStringLiteral("K1 900200"));
    proxy.setIncludeFactoryReferences(false);
    // 900100 is itself a factory reference, so it goes and takes K1 with it, although K1 would
    // pass the filter.
    QCOMPARE(references(&proxy), QString());
}

QTEST_GUILESS_MAIN(TestSumalRowsFilterPrintProxy)
#include "tst_SumalRowsFilterPrintProxy.moc"
