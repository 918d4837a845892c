// Row orders of the group-aware sort proxy, compared as whole orders in the fixtures' text form
// (<group><type>[:value][*]; type 0 header, 1 item, 2 total, 3 spacer).

#include "SumalsSortProxyModel.h"

#include "KorvoUser.h"
#include "QStringWithArgsDeferedTranslation.h"
#include "ReportModelBuilder.h"
#include "UserReferenceManager.h"
#include "ViewSettingsSumal.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QtTest>

#include <array>

using namespace SumalsTest;

namespace {

constexpr int valueColumn = 1;
const QString complementary = QString::fromLatin1(ComplementaryProductsGroupName);

// Rows in the text form; group "C" stands for the complementary products, the groups named in
// segmentGroups have the grouping kind of product segmentation.
QList<ReportRow> rows(const QString &text, const QString &segmentGroups = QString())
{
    QHash<QString, int> kinds;
    for (const QString &g : segmentGroups.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        kinds.insert(g, SumalsRoles::ProductSegmentationGrouping);
    QList<ReportRow> result = rowsFromText(text, kinds);
    for (ReportRow &r : result) {
        if (r.group == QLatin1String("C"))
            r.group = complementary;
    }
    return result;
}

QString order(const QAbstractItemModel *model)
{
    return rowOrder(model, valueColumn, {{complementary, QStringLiteral("C")}});
}

QList<ReportRow> ungroupedItems(const QVariantList &values)
{
    QList<ReportRow> result;
    for (const QVariant &v : values)
        result.append(item({QVariant(), v}));
    return result;
}

} // namespace

class SumalsSortProxyModelTest : public QObject
{
    Q_OBJECT

    // Segmentations S (order 2), T (order 1), U (order 1).
    KorvoUser m_user;
    ViewSettingsSumal m_grouped{QStringLiteral("grouped"), QStringLiteral("t"), SumalsRoles::GroupSortTableOption};
    ViewSettingsSumal m_plain{QStringLiteral("plain"), QStringLiteral("t"), 0};

    struct Fixture
    {
        std::unique_ptr<ReportModel> source;
        std::unique_ptr<SumalsSortProxyModel> proxy;
        std::unique_ptr<QAbstractItemModelTester> tester;
    };

    // The tester watches the proxy from before it has a source, through every later change.
    Fixture makeProxy(const QList<ReportRow> &sourceRows, const ViewSettingsSumal *view)
    {
        Fixture f;
        f.source = makeReportModel(sourceRows);
        f.proxy = std::make_unique<SumalsSortProxyModel>(&m_user, view, nullptr);
        f.tester = std::make_unique<QAbstractItemModelTester>(f.proxy.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.proxy->setSourceModel(f.source.get());
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The shared collator takes the default locale at its first use.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_user.referenceManager()->addProductSegmentation(QStringLiteral("S"), 2);
        m_user.referenceManager()->addProductSegmentation(QStringLiteral("T"), 1);
        m_user.referenceManager()->addProductSegmentation(QStringLiteral("U"), 1);
    }

    void ungroupedByValue_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ints as numbers") << QVariantList{10, 9, 100} << "1:9 1:10 1:100";
        QTest::newRow("doubles as numbers") << QVariantList{10.0, 2.5, 2.25} << "1:2.25 1:2.5 1:10";
        QTest::newRow("texts by numeric caseless collation")
            << QVariantList{QStringLiteral("item 10"), QStringLiteral("Item 9"), QStringLiteral("item 1")}
            << "1:item 1 1:Item 9 1:item 10";
        QTest::newRow("text against int as int")
            << QVariantList{QStringLiteral("5"), 3, 4} << "1:3 1:4 1:5";
        QTest::newRow("non-numeric text against int as 0")
            << QVariantList{QStringLiteral("abc"), 3, -1} << "1:-1 1:abc 1:3";
        QTest::newRow("deferred translations collate as texts")
            << QVariantList{QStringWithArgsDeferedTranslation(QStringLiteral("IDS_B 10")).toVariant(),
                            QStringWithArgsDeferedTranslation(QStringLiteral("ids_b 9")).toVariant(),
                            QStringLiteral("IDS_A")}
            << "1:IDS_A 1:ids_b 9 1:IDS_B 10";
    }

    void ungroupedByValue()
    {
        QFETCH(QVariantList, values);
        QFETCH(QString, expected);
        Fixture f = makeProxy(ungroupedItems(values), &m_plain);
        f.proxy->sort(valueColumn, Qt::AscendingOrder);
        QCOMPARE(order(f.proxy.get()), expected);
    }

    void groupedOrder_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("segmentGroups");
        QTest::addColumn<int>("tableOptions");
        QTest::addColumn<Qt::SortOrder>("sortOrder");
        QTest::addColumn<QString>("expected");

        const QString twoGroups = QStringLiteral("A3 A0 A1:7 A1:1 A2 A3 B3 B0 B1:5 B1:2 B2 B3");
        QTest::newRow("ascending keeps each group whole, first spacer hidden")
            << twoGroups << "" << 2 << Qt::AscendingOrder << "A0 A1:1 A1:7 A2 A3 B3 B0 B1:2 B1:5 B2 B3";
        QTest::newRow("descending turns only the items")
            << twoGroups << "" << 2 << Qt::DescendingOrder << "A0 A1:7 A1:1 A2 A3 B3 B0 B1:5 B1:2 B2 B3";
        QTest::newRow("table option 4 groups as well")
            << twoGroups << "" << 4 << Qt::DescendingOrder << "A0 A1:7 A1:1 A2 A3 B3 B0 B1:5 B1:2 B2 B3";
        QTest::newRow("without group options rows sort by value alone")
            << QStringLiteral("A0 A1:7 A1:1 A2") << "" << 0 << Qt::AscendingOrder << "A0 A2 A1:1 A1:7";

        QTest::newRow("groups in code-unit order: B before a")
            << QStringLiteral("a3 a0 a1:1 a2 a3 B3 B0 B1:2 B2 B3") << "" << 2 << Qt::AscendingOrder
            << "B3 B0 B1:2 B2 B3 a0 a1:1 a2 a3";
        QTest::newRow("groups keep their order descending")
            << QStringLiteral("B3 B0 B1:2 B2 B3 A3 A0 A1:1 A2 A3") << "" << 2 << Qt::DescendingOrder
            << "A3 A0 A1:1 A2 A3 B0 B1:2 B2 B3";
        const QString withComplementary = QStringLiteral("C3 C0 C1:1 C2 C3 Z3 Z0 Z1:1 Z2 Z3");
        QTest::newRow("complementary products last, ascending")
            << withComplementary << "" << 2 << Qt::AscendingOrder << "Z3 Z0 Z1:1 Z2 Z3 C0 C1:1 C2 C3";
        QTest::newRow("complementary products last, descending")
            << withComplementary << "" << 2 << Qt::DescendingOrder << "Z3 Z0 Z1:1 Z2 Z3 C0 C1:1 C2 C3";

        QTest::newRow("segmentation order before names")
            << QStringLiteral("S3 S0 S1:1 S2 S3 T3 T0 T1:1 T2 T3") << "S T" << 2 << Qt::AscendingOrder
            << "T3 T0 T1:1 T2 T3 S0 S1:1 S2 S3";
        QTest::newRow("segmentation order before names, descending")
            << QStringLiteral("S3 S0 S1:1 S2 S3 T3 T0 T1:1 T2 T3") << "S T" << 2 << Qt::DescendingOrder
            << "T3 T0 T1:1 T2 T3 S0 S1:1 S2 S3";
        QTest::newRow("equal segmentation orders fall back to names")
            << QStringLiteral("U3 U0 U1:1 U2 U3 T3 T0 T1:1 T2 T3") << "T U" << 2 << Qt::AscendingOrder
            << "T3 T0 T1:1 T2 T3 U0 U1:1 U2 U3";
        QTest::newRow("unknown segmentation falls back to names")
            << QStringLiteral("X3 X0 X1:1 X2 X3 S3 S0 S1:1 S2 S3") << "S X" << 2 << Qt::AscendingOrder
            << "S3 S0 S1:1 S2 S3 X0 X1:1 X2 X3";
        QTest::newRow("segment rule only between two segmentation groups")
            << QStringLiteral("T3 T0 T1:2 T2 T3 S3 S0 S1:1 S2 S3") << "T" << 2 << Qt::AscendingOrder
            << "S3 S0 S1:1 S2 S3 T0 T1:2 T2 T3";

        QTest::newRow("spacer halfway between header and total goes before the header")
            << QStringLiteral("A3 A0 A1:1 A2 A3 B0 B1:5 B3 B1:2 B2") << "" << 2 << Qt::AscendingOrder
            << "A0 A1:1 A2 A3 B3 B0 B1:2 B1:5 B2";
        QTest::newRow("spacer of a group without header goes after its total")
            << QStringLiteral("A3 A0 A1:1 A2 A3 B3 B1:5 B1:2 B2") << "" << 2 << Qt::AscendingOrder
            << "A0 A1:1 A2 A3 B1:2 B1:5 B2 B3";
        QTest::newRow("first group without total hides all its spacers")
            << QStringLiteral("A3 A0 A1:1 A3 B3 B0 B1:1 B2 B3") << "" << 2 << Qt::AscendingOrder
            << "A0 A1:1 B3 B0 B1:1 B2 B3";
        QTest::newRow("spacers on one side keep their source order")
            << QStringLiteral("A3 A0 A1:1 A2 A3 B3 B3 B0 B1:1 B2 B3 B3") << "" << 2 << Qt::DescendingOrder
            << "A0 A1:1 A2 A3 B3 B3 B0 B1:1 B2 B3 B3";

        const QString priority = QStringLiteral("A3 A0 A1:5 A1:9* A1:1 A2 A3");
        QTest::newRow("priority item first, ascending")
            << priority << "" << 2 << Qt::AscendingOrder << "A0 A1:9* A1:1 A1:5 A2 A3";
        QTest::newRow("priority item first, descending")
            << priority << "" << 2 << Qt::DescendingOrder << "A0 A1:9* A1:5 A1:1 A2 A3";
        const QString twoPriorities = QStringLiteral("A0 A1:5 A1:9* A1:1 A1:3* A2");
        QTest::newRow("two priority items follow the column, ascending")
            << twoPriorities << "" << 2 << Qt::AscendingOrder << "A0 A1:3* A1:9* A1:1 A1:5 A2";
        QTest::newRow("two priority items follow the column, descending")
            << twoPriorities << "" << 2 << Qt::DescendingOrder << "A0 A1:9* A1:3* A1:5 A1:1 A2";
    }

    void groupedOrder()
    {
        QFETCH(QString, source);
        QFETCH(QString, segmentGroups);
        QFETCH(int, tableOptions);
        QFETCH(Qt::SortOrder, sortOrder);
        QFETCH(QString, expected);
        const ViewSettingsSumal view(QStringLiteral("v"), QStringLiteral("t"), tableOptions);
        Fixture f = makeProxy(rows(source, segmentGroups), &view);
        f.proxy->setSortedSection(valueColumn);
        f.proxy->setSortedOrder(sortOrder);
        QCOMPARE(order(f.proxy.get()), expected);
    }

    // The base class's sort is only sound over a strict weak ordering of the rows.
    void comparisonIsStrictWeakOrdering_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("segmentGroups");
        QTest::newRow("two priority items")
            << "A3 A0 A1:5* A1:9* A1:1 A2 A3 B3 B0 B1:2* B1:2 B2 B3" << "";
        QTest::newRow("segmentation group beside a plain group") << "T3 T0 T1:2 T2 T3 S3 S0 S1:1 S2 S3" << "T";
        QTest::newRow("odd spacers and complementary products")
            << "C3 C0 C1:4 C2 C3 A3 A1:1 A1:1 A2 A3 B0 B3 B1:2 B2" << "";
    }

    void comparisonIsStrictWeakOrdering()
    {
        QFETCH(QString, source);
        QFETCH(QString, segmentGroups);
        Fixture f = makeProxy(rows(source, segmentGroups), &m_grouped);
        const int n = f.source->rowCount();
        for (Qt::SortOrder direction : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            f.proxy->sort(valueColumn, direction);
            // The comparison the base class sorts with in this direction.
            auto less = [&](int a, int b) {
                const QModelIndex l = f.source->index(a, valueColumn);
                const QModelIndex r = f.source->index(b, valueColumn);
                return direction == Qt::AscendingOrder ? f.proxy->lessThan(l, r) : f.proxy->lessThan(r, l);
            };
            for (int a = 0; a < n; ++a) {
                QVERIFY2(!less(a, a), qPrintable(QStringLiteral("row %1 before itself").arg(a)));
                for (int b = 0; b < n; ++b) {
                    QVERIFY2(!(less(a, b) && less(b, a)), qPrintable(QStringLiteral("rows %1 and %2 both first").arg(a).arg(b)));
                    for (int c = 0; c < n; ++c) {
                        if (less(a, b) && less(b, c))
                            QVERIFY2(less(a, c), qPrintable(QStringLiteral("%1 < %2 < %3").arg(a).arg(b).arg(c)));
                        if (!less(a, b) && !less(b, a) && !less(b, c) && !less(c, b))
                            QVERIFY2(!less(a, c) && !less(c, a), qPrintable(QStringLiteral("%1 ~ %2 ~ %3").arg(a).arg(b).arg(c)));
                    }
                }
            }
        }
    }

    void sortedSectionAloneChangesOnlyHeaderRoles()
    {
        const QString source = QStringLiteral("A3 A0 A1:7 A1:1 A2 A3");
        Fixture f = makeProxy(rows(source), &m_grouped);
        f.proxy->setSortedSection(valueColumn);
        QCOMPARE(order(f.proxy.get()), QStringLiteral("A0 A1:7 A1:1 A2 A3"));
        QCOMPARE(f.proxy->headerData(valueColumn, Qt::Horizontal, SumalsRoles::HeaderIsSortedRole).toBool(), true);
        QCOMPARE(f.proxy->headerData(valueColumn, Qt::Horizontal, SumalsRoles::HeaderSortOrderRole).toInt(), 0);
        QCOMPARE(f.proxy->headerData(0, Qt::Horizontal, SumalsRoles::HeaderIsSortedRole).toBool(), false);

        f.proxy->setSortedOrder(Qt::DescendingOrder);
        QCOMPARE(f.proxy->headerData(valueColumn, Qt::Horizontal, SumalsRoles::HeaderSortOrderRole).toInt(), 1);
        QCOMPARE(f.proxy->headerData(0, Qt::Horizontal, SumalsRoles::HeaderSortOrderRole).toInt(), 0);
        QCOMPARE(f.proxy->headerData(valueColumn, Qt::Horizontal, SumalsRoles::HeaderColumnIdRole).toString(), QStringLiteral("value"));
        QCOMPARE(order(f.proxy.get()), QStringLiteral("A0 A1:7 A1:1 A2 A3"));
        f.proxy->setSortedOrder(Qt::AscendingOrder);
        QCOMPARE(order(f.proxy.get()), QStringLiteral("A0 A1:1 A1:7 A2 A3"));
    }

    void sortedOrderWithoutSectionRestoresSourceOrder()
    {
        Fixture f = makeProxy(rows(QStringLiteral("B3 B0 B1:7 B1:1 B2 B3 A3 A0 A1:1 A2 A3")), &m_grouped);
        f.proxy->setSortedSection(valueColumn);
        f.proxy->setSortedOrder(Qt::AscendingOrder);
        QCOMPARE(order(f.proxy.get()), QStringLiteral("A3 A0 A1:1 A2 A3 B0 B1:1 B1:7 B2 B3"));
        f.proxy->setSortedSection(-1);
        f.proxy->setSortedOrder(Qt::DescendingOrder);
        QCOMPARE(order(f.proxy.get()), QStringLiteral("B0 B1:7 B1:1 B2 B3 A3 A0 A1:1 A2 A3"));
        QCOMPARE(f.proxy->headerData(valueColumn, Qt::Horizontal, SumalsRoles::HeaderIsSortedRole).toBool(), false);
    }

    void setSourceModelSortsWhenASectionIsSorted_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sorted section") << valueColumn << "A0 A1:1 A1:7 A2 A3";
        QTest::newRow("no sorted section") << -1 << "A0 A1:7 A1:1 A2 A3";
    }

    void setSourceModelSortsWhenASectionIsSorted()
    {
        QFETCH(int, section);
        QFETCH(QString, expected);
        SumalsSortProxyModel proxy(&m_user, &m_grouped, nullptr);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setSortedSection(section);
        auto first = makeReportModel(rows(QStringLiteral("B0 B1:2 B2")));
        auto second = makeReportModel(rows(QStringLiteral("A3 A0 A1:7 A1:1 A2 A3")));
        proxy.setSourceModel(first.get());
        proxy.setSourceModel(second.get());
        QCOMPARE(order(&proxy), expected);
        first.reset(); // a former source going away leaves the proxy alone
        QCOMPARE(order(&proxy), expected);
    }

    void emptySourceSortsHarmlessly()
    {
        Fixture f = makeProxy({}, &m_grouped);
        f.proxy->setSortedSection(valueColumn);
        f.proxy->setSortedOrder(Qt::DescendingOrder);
        QCOMPARE(f.proxy->rowCount(), 0);
        insertReportRows(f.source.get(), 0, rows(QStringLiteral("A0 A1:1 A1:2 A2 A3")));
        QCOMPARE(order(f.proxy.get()), QStringLiteral("A0 A1:2 A1:1 A2 A3"));
    }

    // Regrouping the source must not leave the proxy with the former groups' header and total
    // rows: a leading spacer would then be placed after its group's total.
    void regroupedSourceKeepsSpacersInPlace()
    {
        Fixture f = makeProxy(rows(QStringLiteral("A3 A0 A1:2 A1:1 A2 A3 B3 B0 B1:4 B1:3 B2 B3")), &m_grouped);
        f.proxy->setSortedSection(valueColumn);
        f.proxy->setSortedOrder(Qt::AscendingOrder);
        QCOMPARE(order(f.proxy.get()), QStringLiteral("A0 A1:1 A1:2 A2 A3 B3 B0 B1:3 B1:4 B2 B3"));

        refillReportModel(f.source.get(), rows(QStringLiteral("B3 B0 B1:1 B1:3 B1:2 B2 B3 A3 A0 A1:4 A2 A3")));
        QCOMPARE(order(f.proxy.get()), QStringLiteral("A3 A0 A1:4 A2 A3 B0 B1:1 B1:2 B1:3 B2 B3"));
    }

    void rowsRemovedAndInsertedKeepSpacersInPlace()
    {
        Fixture f = makeProxy(rows(QStringLiteral("A3 A0 A1:1 A2 A3 B3 B0 B1:1 B2 B3")), &m_grouped);
        f.proxy->setSortedSection(valueColumn);
        f.proxy->setSortedOrder(Qt::DescendingOrder);
        QCOMPARE(order(f.proxy.get()), QStringLiteral("A0 A1:1 A2 A3 B3 B0 B1:1 B2 B3"));

        // Group A moves from the top to the bottom of the source. Rows are filtered when they
        // arrive, so B's leading spacer, shown until now, stays shown.
        f.source->removeRows(0, 5);
        insertReportRows(f.source.get(), f.source->rowCount(), rows(QStringLiteral("A3 A0 A1:5 A1:6 A2 A3")));
        QCOMPARE(order(f.proxy.get()), QStringLiteral("A3 A0 A1:6 A1:5 A2 A3 B3 B0 B1:1 B2 B3"));

        // Data changes re-sort through the base class.
        f.source->setData(f.source->index(7, valueColumn), 9);
        QCOMPARE(order(f.proxy.get()), QStringLiteral("A3 A0 A1:9 A1:6 A2 A3 B3 B0 B1:1 B2 B3"));
    }

    void sourceReorderingItsRowsKeepsSpacersInPlace()
    {
        Fixture f = makeProxy(rows(QStringLiteral("B3 B0 B1:1 B2 B3 A3 A0 A1:1 A2 A3")), &m_grouped);
        f.proxy->setSortedSection(valueColumn);
        f.proxy->setSortedOrder(Qt::AscendingOrder);
        QCOMPARE(order(f.proxy.get()), QStringLiteral("A3 A0 A1:1 A2 A3 B0 B1:1 B2 B3"));

        // The source sorts itself by its labels (layoutChanged): A0 A1 A2 A3 A3 B0 B1 B2 B3 B3,
        // so every spacer now follows its group's total.
        f.source->sort(0);
        QCOMPARE(order(f.proxy.get()), QStringLiteral("A0 A1:1 A2 A3 A3 B0 B1:1 B2 B3 B3"));
    }

    void multiDataFillsTheWholeSpanFromTheSource()
    {
        Fixture f = makeProxy(rows(QStringLiteral("A0 A1:5* A2")), &m_grouped);
        std::array<QModelRoleData, 3> roles = {QModelRoleData(Qt::DisplayRole), QModelRoleData(SumalsRoles::RowTypeRole),
                                               QModelRoleData(SumalsRoles::PriorityRole)};
        f.proxy->multiData(f.proxy->index(1, valueColumn), roles);
        QCOMPARE(roles[0].data().toInt(), 5);
        QCOMPARE(roles[1].data().toInt(), int(GroupRow::Item));
        QCOMPARE(roles[2].data().toBool(), true);
    }
};

QTEST_GUILESS_MAIN(SumalsSortProxyModelTest)
#include "SumalsSortProxyModelTest.moc"
