/*
 * Checks that the proxy hides spacer rows at the top level and among children, and keeps doing so
 * when the source changes after it was attached. Each test builds a source model from a text of
 * row tokens, attaches the proxy and looks at the rows that are left. A model tester watches the
 * proxy in each of them, so a wrong signal or index fails the test even where the row order is
 * right.
 */
#include "SumalsRemoveSpacerProxyModel.h"

#include "ReportModelBuilder.h"
#include "SumalsRoles.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QTest>

using namespace SumalsTest;

class TestSumalsRemoveSpacerProxyModel : public QObject
{
    Q_OBJECT

private slots:
    void hidesSpacerRows_data();
    void hidesSpacerRows();
    void hidesSpacerChildren();
    void followsRowTypeChanges();
    void followsInsertedRows();
};

void TestSumalsRemoveSpacerProxyModel::hidesSpacerRows_data()
{
    // The column names must match the QFETCH names. The tokens ending in 3 are the ones expected
    // to vanish: "A3 A0 A1:1 A2 A3" leaves "A0 A1:1 A2".
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("expected");

    QTest::newRow("groups with spacers around them")
        << "A3 A0 A1:1 A2 A3 B3 B0 B1:5 B2 B3" << "A0 A1:1 A2 B0 B1:5 B2";
    QTest::newRow("headers and totals pass") << "A0 A2 B0 B2" << "A0 A2 B0 B2";
    QTest::newRow("only spacers") << "A3 A3 B3" << "";
    QTest::newRow("empty model") << "" << "";
}

void TestSumalsRemoveSpacerProxyModel::hidesSpacerRows()
{
    QFETCH(QString, rows);
    QFETCH(QString, expected);
    auto source = makeReportModel(rows);
    SumalsRemoveSpacerProxyModel proxy;
    // Attached before the source is set, so that the switch from no source to a filled one is
    // watched as well.
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source.get());
    QCOMPARE(rowOrder(&proxy), expected);
}

void TestSumalsRemoveSpacerProxyModel::hidesSpacerChildren()
{
    auto source = makeReportModel(QStringLiteral("A0 A1:1 A2"));
    // A row without any row type passes, a spacer child is hidden under a kept parent.
    QStandardItem* parent = source->item(1, 0);
    auto* spacer = new QStandardItem(QStringLiteral("spacer child"));
    spacer->setData(GroupRow::Spacer, SumalsRoles::RowTypeRole);
    parent->appendRow(new QStandardItem(QStringLiteral("untyped child")));
    parent->appendRow(spacer);

    SumalsRemoveSpacerProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source.get());
    // No top-level row is hidden here, so row 1 of the proxy is still row 1 of the source, the one
    // that was given the two children.
    const QModelIndex proxyParent = proxy.index(1, 0);
    QCOMPARE(proxy.rowCount(proxyParent), 1);
    QCOMPARE(proxy.index(0, 0, proxyParent).data().toString(), QStringLiteral("untyped child"));
}

void TestSumalsRemoveSpacerProxyModel::followsRowTypeChanges()
{
    auto source = makeReportModel(QStringLiteral("A0 A1:1 A1:2 A2"));
    SumalsRemoveSpacerProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source.get());

    // Row 2 is "A1:2". Hiding it in the proxy does not renumber the source, so the same position
    // brings it back below.
    source->item(2, 0)->setData(GroupRow::Spacer, SumalsRoles::RowTypeRole);
    QCOMPARE(rowOrder(&proxy), QStringLiteral("A0 A1:1 A2"));
    source->item(2, 0)->setData(GroupRow::Item, SumalsRoles::RowTypeRole);
    QCOMPARE(rowOrder(&proxy), QStringLiteral("A0 A1:1 A1:2 A2"));
}

void TestSumalsRemoveSpacerProxyModel::followsInsertedRows()
{
    auto source = makeReportModel(QStringLiteral("A0 A1:1 A2"));
    SumalsRemoveSpacerProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source.get());

    // Row 3 is the end of the three-row source. The five rows arrive in one insertion, of which
    // the proxy may show only three.
    insertReportRows(source.get(), 3, rowsFromText(QStringLiteral("A3 B0 B1:4 B2 B3")));
    QCOMPARE(rowOrder(&proxy), QStringLiteral("A0 A1:1 A2 B0 B1:4 B2"));
}

QTEST_GUILESS_MAIN(TestSumalsRemoveSpacerProxyModel)
#include "tst_SumalsRemoveSpacerProxyModel.moc"
