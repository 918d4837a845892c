/*
 * Checks a proxy that shows the rows under one source index as a flat table. Each test builds a
 * product model, passes it with a parent index to setSourceModel() and reads the proxy back,
 * mostly through references(). Where a QAbstractItemModelTester is used, it is attached before the
 * source is set, so it also watches the change of source and each later signal. The source is
 * declared before the proxy and therefore outlives it.
 */
#include "ChildTableProxyModel.h"

#include "PrintFixture.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace PrintTest;

class TestChildTableProxyModel : public QObject
{
    Q_OBJECT

private slots:
    void showsTheChildrenAsAFlatTable();
    void mapsOnlyTheRowsOfItsParent();
    void withoutSourceHasNothing();
    void invalidParentShowsTheTopLevel();
    void followsRowsAddedAndRemovedUnderItsParent();
    void isEmptyOnceItsParentIsRemoved();
    void keepsItsHeaderWithoutChildren();
};

void TestChildTableProxyModel::showsTheChildrenAsAFlatTable()
{
    // The parent in row 1 has a childless neighbour above and one with a child of its own below,
    // so Z1 or A1 in the result would show that the wrong level was read.
    auto source = makeProductModel(QStringLiteral("M:A1 M:900100>M:K1,T:K2,M:K3 M:B1>M:Z1"));
    ChildTableProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source.get(), source->index(1, 0));

    QCOMPARE(references(&proxy), QStringLiteral("K1 K2 K3"));
    QCOMPARE(proxy.columnCount(), source->columnCount());
    QCOMPARE(proxy.index(1, 1).data().toString(), QStringLiteral("T"));
    QCOMPARE(proxy.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Qty"));
    // Flat means that a proxy row has no children, gives no index below itself and has no parent.
    for (int row = 0; row < proxy.rowCount(); ++row) {
        QCOMPARE(proxy.rowCount(proxy.index(row, 0)), 0);
        QVERIFY(!proxy.index(0, 0, proxy.index(row, 0)).isValid());
        QVERIFY(!proxy.parent(proxy.index(row, 0)).isValid());
    }
}

void TestChildTableProxyModel::mapsOnlyTheRowsOfItsParent()
{
    auto source = makeProductModel(QStringLiteral("M:A1>M:X1 M:900100>M:K1,T:K2"));
    const QModelIndex parent = source->index(1, 0);
    ChildTableProxyModel proxy;
    proxy.setSourceModel(source.get(), parent);

    // Row and column stay the same in both directions and just the parent differs: (1, 2) is the
    // quantity of K2.
    QCOMPARE(proxy.mapToSource(proxy.index(1, 2)), source->index(1, 2, parent));
    QCOMPARE(proxy.mapFromSource(source->index(1, 2, parent)), proxy.index(1, 2));
    // X1 lies under another parent and A1 at the top level. Both have a row and column that exist
    // in the proxy, so a mapping by numbers alone would wrongly accept them.
    QVERIFY(!proxy.mapFromSource(source->index(0, 0, source->index(0, 0))).isValid());
    QVERIFY(!proxy.mapFromSource(source->index(0, 0)).isValid());
    QVERIFY(!proxy.mapToSource(QModelIndex()).isValid());
}

void TestChildTableProxyModel::withoutSourceHasNothing()
{
    ChildTableProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(proxy.rowCount(), 0);
    QCOMPARE(proxy.columnCount(), 0);
    QVERIFY(!proxy.index(0, 0).isValid());
}

void TestChildTableProxyModel::invalidParentShowsTheTopLevel()
{
    // An invalid index is a valid choice of parent here and means the top level; X1 must still
    // stay out of sight.
    auto source = makeProductModel(QStringLiteral("M:A1>M:X1 M:B1"));
    ChildTableProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source.get(), QModelIndex());
    QCOMPARE(references(&proxy), QStringLiteral("A1 B1"));
    QCOMPARE(proxy.rowCount(proxy.index(0, 0)), 0);
}

void TestChildTableProxyModel::followsRowsAddedAndRemovedUnderItsParent()
{
    auto source = makeProductModel(QStringLiteral("M:A1>M:X1 M:900100>M:K1,M:K2"));
    ChildTableProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source.get(), source->index(1, 0));

    // Rows above the parent move it; the proxy still shows its children.
    source->insertRow(0, makeProductModel(QStringLiteral("M:N1"))->takeRow(0));
    QCOMPARE(references(&proxy), QStringLiteral("K1 K2"));
    // N1 went in at row 0, so the parent is now in row 2 and A1 in row 1.
    source->item(2, 0)->appendRow(new QStandardItem(QStringLiteral("K3")));
    QCOMPARE(references(&proxy), QStringLiteral("K1 K2 K3"));
    source->item(2, 0)->removeRow(0);
    QCOMPARE(references(&proxy), QStringLiteral("K2 K3"));
    // Rows under another parent change nothing.
    source->item(1, 0)->removeRow(0);
    QCOMPARE(references(&proxy), QStringLiteral("K2 K3"));
    // A changed text has to come through as well, not just added and removed rows.
    source->item(2, 0)->child(0, 0)->setText(QStringLiteral("K2b"));
    QCOMPARE(references(&proxy), QStringLiteral("K2b K3"));
}

void TestChildTableProxyModel::isEmptyOnceItsParentIsRemoved()
{
    auto source = makeProductModel(QStringLiteral("M:A1 M:900100>M:K1,M:K2"));
    ChildTableProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source.get(), source->index(1, 0));
    // Removing the parent leaves a persistent index to it invalid, which is also how the top level
    // is written. The proxy has to tell the two apart, or A1 would appear.
    source->removeRow(1);
    // Not the source's top level: the parent is gone, so are its rows.
    QCOMPARE(proxy.rowCount(), 0);
    QVERIFY(!proxy.mapToSource(proxy.index(0, 0)).isValid());
}

void TestChildTableProxyModel::keepsItsHeaderWithoutChildren()
{
    // No ">" in the token, so the parent has no children. Column count and headings have to come
    // from the source as a whole, not from the parent's rows.
    auto source = makeProductModel(QStringLiteral("M:900100"));
    ChildTableProxyModel proxy;
    proxy.setSourceModel(source.get(), source->index(0, 0));
    QCOMPARE(proxy.rowCount(), 0);
    QCOMPARE(proxy.columnCount(), source->columnCount());
    QCOMPARE(proxy.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Reference"));
}

// Models need no window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestChildTableProxyModel)
#include "tst_ChildTableProxyModel.moc"
