/*
 * Compares the proxy with a small tree of four columns, written out as text by cells(). The first
 * tests cover the mapping at the top level and among children, and the last one changes the source
 * step by step and checks that the proxy's cells, its persistent index and its signals follow. A
 * model tester watches each proxy throughout.
 */
#include "KRearrangeColumnsProxyModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

namespace {

// Rows "<name>" with columns "<name>.0" .. "<name>.3"; header "H0" .. "H3".
QList<QStandardItem *> row(const QString &name)
{
    QList<QStandardItem *> items;
    for (int c = 0; c < 4; ++c)
        items.append(new QStandardItem(name + QLatin1Char('.') + QString::number(c)));
    // The items have no owner until appendRow() hands them to a model.
    return items;
}

std::unique_ptr<QStandardItemModel> makeTree()
{
    auto model = std::make_unique<QStandardItemModel>(0, 4);
    for (int c = 0; c < 4; ++c)
        model->setHeaderData(c, Qt::Horizontal, QStringLiteral("H%1").arg(c));
    // The rows are not in alphabetical order, so a later sort really moves them.
    for (const char *name : {"a", "c", "b"})
        model->appendRow(row(QString::fromLatin1(name)));
    // The children hang under the item in column 0 of row "a", while the proxy may show another
    // column first.
    model->item(0, 0)->appendRow(row(QStringLiteral("a1")));
    model->item(0, 0)->appendRow(row(QStringLiteral("a2")));
    return model;
}

// Each row of the proxy under parent: its cells separated by ",", rows by blanks.
QString cells(const QAbstractItemModel &model, const QModelIndex &parent = QModelIndex())
{
    QStringList rows;
    for (int r = 0; r < model.rowCount(parent); ++r) {
        QStringList row;
        for (int c = 0; c < model.columnCount(parent); ++c)
            row.append(model.index(r, c, parent).data().toString());
        rows.append(row.join(QLatin1Char(',')));
    }
    return rows.join(QLatin1Char(' '));
}

} // namespace

class KRearrangeColumnsProxyModelTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheListedColumns_data();
    void showsTheListedColumns();
    void childrenHaveTheSameColumns();
    void followsTheSource();
};

void KRearrangeColumnsProxyModelTest::showsTheListedColumns_data()
{
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("header");

    QTest::newRow("reordered") << QList<int>{3, 0} << "a.3,a.0 c.3,c.0 b.3,b.0" << "H3 H0";
    QTest::newRow("one column twice") << QList<int>{1, 1} << "a.1,a.1 c.1,c.1 b.1,b.1" << "H1 H1";
    // Column 7 exists only in the list, so each row ends in a comma with nothing after it, and the
    // header ends in a blank.
    QTest::newRow("a column the source lacks is empty") << QList<int>{0, 7} << "a.0, c.0, b.0," << "H0 ";
    // The three rows are still there but have no cells: three empty texts joined by two blanks.
    QTest::newRow("no column") << QList<int>{} << "  " << "";
}

void KRearrangeColumnsProxyModelTest::showsTheListedColumns()
{
    QFETCH(QList<int>, columns);
    QFETCH(QString, expected);
    QFETCH(QString, header);

    // Declared before the proxy and so destroyed after it, which keeps the source alive for as
    // long as the proxy and the tester use it.
    auto source = makeTree();
    KRearrangeColumnsProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source.get());
    proxy.setSourceColumns(columns);
    QCOMPARE(cells(proxy), expected);
    QStringList titles;
    for (int c = 0; c < proxy.columnCount(); ++c)
        titles.append(proxy.headerData(c, Qt::Horizontal).toString());
    QCOMPARE(titles.join(QLatin1Char(' ')), header);
}

void KRearrangeColumnsProxyModelTest::childrenHaveTheSameColumns()
{
    auto source = makeTree();
    KRearrangeColumnsProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source.get());
    proxy.setSourceColumns({2, 0});

    const QModelIndex a = proxy.index(0, 0);
    QCOMPARE(cells(proxy, a), QStringLiteral("a1.2,a1.0 a2.2,a2.0"));
    // The proxy cell is "a2.0". Its parent must equal the index that index() made, including the
    // internal pointer, which here comes from source column 2.
    QCOMPARE(proxy.parent(proxy.index(1, 1, a)), a);
    // With {2, 0}, proxy column 0 leads to source column 2, and in the next check source column 0
    // leads back to proxy column 1.
    QCOMPARE(proxy.mapToSource(proxy.index(1, 0, a)), source->index(1, 2, source->index(0, 0)));
    QCOMPARE(proxy.mapFromSource(source->index(0, 0, source->index(0, 0))), proxy.index(0, 1, a));
    QVERIFY(!proxy.mapFromSource(source->index(0, 3)).isValid());
}

void KRearrangeColumnsProxyModelTest::followsTheSource()
{
    auto source = makeTree();
    KRearrangeColumnsProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source.get());
    proxy.setSourceColumns({1});
    // The index starts at row 2, moves to row 3 with the insertion and to row 1 with the sort; it
    // must show "b.1" after both.
    const QPersistentModelIndex b = proxy.index(2, 0);
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);

    source->insertRow(1, row(QStringLiteral("n")));
    QCOMPARE(cells(proxy), QStringLiteral("a.1 n.1 c.1 b.1"));
    source->sort(1);
    QCOMPARE(cells(proxy), QStringLiteral("a.1 b.1 c.1 n.1"));
    QCOMPARE(b.data().toString(), QStringLiteral("b.1"));
    // Changes source column 1 of child "a1", the one column that is listed.
    source->item(0, 0)->child(0, 1)->setText(QStringLiteral("x"));
    QCOMPARE(cells(proxy, proxy.index(0, 0)), QStringLiteral("x a2.1"));
    // Only the text change counts: the insertion and the sort are reported by other signals.
    QCOMPARE(changed.count(), 1);
    source->removeRow(0);
    QCOMPARE(cells(proxy), QStringLiteral("b.1 c.1 n.1"));
    // The list still says 1, which now names the former column 2.
    source->removeColumn(0);
    QCOMPARE(cells(proxy), QStringLiteral("b.2 c.2 n.2"));
}

// The test needs neither widgets nor pixmaps, so a core application is enough.
QTEST_GUILESS_MAIN(KRearrangeColumnsProxyModelTest)
#include "KRearrangeColumnsProxyModelTest.moc"
