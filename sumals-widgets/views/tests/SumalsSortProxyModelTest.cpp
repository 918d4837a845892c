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

#include <algorithm>
#include <array>
#include <functional>
#include <random>

using namespace SumalsTest;

namespace {

constexpr int valueColumn = 1;
const QString complementary = QString::fromLatin1(ComplementaryProductsGroupName);

// Rows in the text form; group "C" stands for the complementary products, the groups named in
// segmentGroups have the grouping kind of product segmentation.
QList<ReportRow> rows(const QString &text, const QString &segmentGroups = QString())
{
    // The kinds are looked up by the names used in the text, which is why "C" is replaced by the
    // real group name afterwards. rows("S1:1 T1:2", "S") gives the S row the segmentation kind and
    // leaves the T row without it.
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
    // Turns the real group name back into "C", so expected orders can be written in the same
    // letters as the sources.
    return rowOrder(model, valueColumn, {{complementary, QStringLiteral("C")}});
}

// The groups of a model's top-level rows as they come, one name per run of rows: a group
// split in two places shows twice.
QString groupRuns(const QAbstractItemModel *model)
{
    QStringList runs;
    for (int r = 0; r < model->rowCount(); ++r) {
        QString group = model->index(r, 0).data(SumalsRoles::GroupNameRole).toString();
        if (group == complementary)
            group = QStringLiteral("C");
        // A name is added when it differs from the one before: rows of A, A, B, A give "A B A",
        // which shows that A is split.
        if (runs.isEmpty() || runs.constLast() != group)
            runs.append(group);
    }
    return runs.join(QLatin1Char(' '));
}

// The row order without the spacers, whose hidden first one depends on the source order.
QString orderWithoutSpacers(const QAbstractItemModel *model)
{
    QStringList tokens = order(model).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The type is the last character before the colon. Cutting the value off first keeps an item
    // such as "A1:3", whose token also ends in 3.
    tokens.removeIf([](const QString &t) { return t.section(QLatin1Char(':'), 0, 0).endsWith(QLatin1Char('3')); });
    return tokens.join(QLatin1Char(' '));
}

QList<ReportRow> ungroupedItems(const QVariantList &values)
{
    QList<ReportRow> result;
    // No group and an empty first column, so the items appear in the text form as "1:9", type 1
    // and the value.
    for (const QVariant &v : values)
        result.append(item({QVariant(), v}));
    return result;
}

} // namespace

// A change of the source; the proxy is given for changes that make it sort again.
using SourceChange = std::function<void(ReportModel *, QSortFilterProxyModel *)>;
// Lets the function type travel in a test data column.
Q_DECLARE_METATYPE(SourceChange)
// A change of the source or of the user's segmentations, given both and the proxy.
using SceneChange = std::function<void(ReportModel *, SumalsSortProxyModel *, KorvoUser *)>;
Q_DECLARE_METATYPE(SceneChange)

class SumalsSortProxyModelTest : public QObject
{
    Q_OBJECT

    // Segmentations S (order 2), T (order 1), U (order 1).
    KorvoUser m_user;
    ViewSettingsSumal m_grouped{QStringLiteral("grouped"), QStringLiteral("t"), SumalsRoles::GroupSortTableOption};
    ViewSettingsSumal m_plain{QStringLiteral("plain"), QStringLiteral("t"), 0};

    // Members go in reverse order: the tester first, then the proxy it watches, then the source
    // the proxy reads.
    struct Fixture
    {
        std::unique_ptr<ReportModel> source;
        std::unique_ptr<SumalsSortProxyModel> proxy;
        std::unique_ptr<QAbstractItemModelTester> tester;
    };

    // The tester watches the proxy from before it has a source, through every later change.
    Fixture makeProxy(const QList<ReportRow> &sourceRows, const ViewSettingsSumal *view)
    {
        // No sort is asked for here; the tests do that. The view must outlive the fixture, so a
        // test with its own view declares it first.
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
        // These segmentations are shared by the tests and stay as they are from here on. The tests
        // that add one make a KorvoUser of their own.
        m_user.referenceManager()->addProductSegmentation(QStringLiteral("S"), 2);
        m_user.referenceManager()->addProductSegmentation(QStringLiteral("T"), 1);
        m_user.referenceManager()->addProductSegmentation(QStringLiteral("U"), 1);
    }

    void ungroupedByValue_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("expected");
        // As texts they would come as 10, 100, 9.
        QTest::newRow("ints as numbers") << QVariantList{10, 9, 100} << "1:9 1:10 1:100";
        QTest::newRow("doubles as numbers") << QVariantList{10.0, 2.5, 2.25} << "1:2.25 1:2.5 1:10";
        // Digits inside the text count as a number, so 9 comes before 10, and "Item" and "item"
        // are level.
        QTest::newRow("texts by numeric caseless collation")
            << QVariantList{QStringLiteral("item 10"), QStringLiteral("Item 9"), QStringLiteral("item 1")}
            << "1:item 1 1:Item 9 1:item 10";
        // The types of one column may be mixed: "5" is read as the number 5 and follows 4.
        QTest::newRow("text against int as int")
            << QVariantList{QStringLiteral("5"), 3, 4} << "1:3 1:4 1:5";
        // A text that is no number counts as 0, so "abc" lands between -1 and 3.
        QTest::newRow("non-numeric text against int as 0")
            << QVariantList{QStringLiteral("abc"), 3, -1} << "1:-1 1:abc 1:3";
        // The variants hold deferred translations beside a plain text, and they are ordered by the
        // text they stand for, again without regard to case and with 9 before 10.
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
        // Uses the base interface, sort(), whereas the grouped tests go through setSortedSection
        // and setSortedOrder.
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

        // The values are descending within both groups, so an ascending sort has something to
        // turn. There are 12 rows, of which 11 are expected back: the spacer above the first group
        // is hidden, while the one above B stays.
        const QString twoGroups = QStringLiteral("A3 A0 A1:7 A1:1 A2 A3 B3 B0 B1:5 B1:2 B2 B3");
        QTest::newRow("ascending keeps each group whole, first spacer hidden")
            << twoGroups << "" << 2 << Qt::AscendingOrder << "A0 A1:1 A1:7 A2 A3 B3 B0 B1:2 B1:5 B2 B3";
        // Headers, totals and spacers keep their places and so do the groups; A's items come as 7,
        // 1 and B's as 5, 2.
        QTest::newRow("descending turns only the items")
            << twoGroups << "" << 2 << Qt::DescendingOrder << "A0 A1:7 A1:1 A2 A3 B3 B0 B1:5 B1:2 B2 B3";
        // The same expectation as the row above: either table option, 2 or 4, turns grouping on.
        QTest::newRow("table option 4 groups as well")
            << twoGroups << "" << 4 << Qt::DescendingOrder << "A0 A1:7 A1:1 A2 A3 B3 B0 B1:5 B1:2 B2 B3";
        // Header and total have no value. They come before the items and, being level with each
        // other, stay in source order: A0, then A2.
        QTest::newRow("without group options rows sort by value alone")
            << QStringLiteral("A0 A1:7 A1:1 A2") << "" << 0 << Qt::AscendingOrder << "A0 A2 A1:1 A1:7";

        // "B" is 66 and "a" is 97, so B comes first. The collation used for item texts would put a
        // before B.
        QTest::newRow("groups in code-unit order: B before a")
            << QStringLiteral("a3 a0 a1:1 a2 a3 B3 B0 B1:2 B2 B3") << "" << 2 << Qt::AscendingOrder
            << "B3 B0 B1:2 B2 B3 a0 a1:1 a2 a3";
        // The hidden spacer belongs to the group that is first in the source, not in the sorted
        // result. B3 opens the source, so B comes second without its leading spacer while A shows
        // its own.
        QTest::newRow("groups keep their order descending")
            << QStringLiteral("B3 B0 B1:2 B2 B3 A3 A0 A1:1 A2 A3") << "" << 2 << Qt::DescendingOrder
            << "A3 A0 A1:1 A2 A3 B0 B1:2 B2 B3";
        // C opens the source, so C loses its leading spacer although its group is sorted last.
        const QString withComplementary = QStringLiteral("C3 C0 C1:1 C2 C3 Z3 Z0 Z1:1 Z2 Z3");
        QTest::newRow("complementary products last, ascending")
            << withComplementary << "" << 2 << Qt::AscendingOrder << "Z3 Z0 Z1:1 Z2 Z3 C0 C1:1 C2 C3";
        QTest::newRow("complementary products last, descending")
            << withComplementary << "" << 2 << Qt::DescendingOrder << "Z3 Z0 Z1:1 Z2 Z3 C0 C1:1 C2 C3";

        // T has order 1 and S order 2, so T comes first although its name is the later one.
        QTest::newRow("segmentation order before names")
            << QStringLiteral("S3 S0 S1:1 S2 S3 T3 T0 T1:1 T2 T3") << "S T" << 2 << Qt::AscendingOrder
            << "T3 T0 T1:1 T2 T3 S0 S1:1 S2 S3";
        QTest::newRow("segmentation order before names, descending")
            << QStringLiteral("S3 S0 S1:1 S2 S3 T3 T0 T1:1 T2 T3") << "S T" << 2 << Qt::DescendingOrder
            << "T3 T0 T1:1 T2 T3 S0 S1:1 S2 S3";
        // T and U both have order 1, so the names decide.
        QTest::newRow("equal segmentation orders fall back to names")
            << QStringLiteral("U3 U0 U1:1 U2 U3 T3 T0 T1:1 T2 T3") << "T U" << 2 << Qt::AscendingOrder
            << "T3 T0 T1:1 T2 T3 U0 U1:1 U2 U3";
        // X has the segmentation kind, but the user has no such segmentation, so it has no order
        // and is placed behind the known S.
        QTest::newRow("unknown segmentation falls back to names")
            << QStringLiteral("X3 X0 X1:1 X2 X3 S3 S0 S1:1 S2 S3") << "S X" << 2 << Qt::AscendingOrder
            << "S3 S0 S1:1 S2 S3 X0 X1:1 X2 X3";
        // Only T is given the kind here. S bears the name of a known segmentation, but its rows
        // lack the kind, so it counts as a plain group.
        QTest::newRow("known segmentation before a plain group")
            << QStringLiteral("S3 S0 S1:1 S2 S3 T3 T0 T1:2 T2 T3") << "T" << 2 << Qt::AscendingOrder
            << "T3 T0 T1:2 T2 T3 S0 S1:1 S2 S3";

        // Counting source rows from 0, B's header is 5, its total 9 and the spacer 7, two rows
        // from either. The tie goes to the header.
        QTest::newRow("spacer halfway between header and total goes before the header")
            << QStringLiteral("A3 A0 A1:1 A2 A3 B0 B1:5 B3 B1:2 B2") << "" << 2 << Qt::AscendingOrder
            << "A0 A1:1 A2 A3 B3 B0 B1:2 B1:5 B2";
        // Without a header there is nothing to stand above, so even a spacer that opens the group
        // in the source moves to the end.
        QTest::newRow("spacer of a group without header goes after its total")
            << QStringLiteral("A3 A0 A1:1 A2 A3 B3 B1:5 B1:2 B2") << "" << 2 << Qt::AscendingOrder
            << "A0 A1:1 A2 A3 B1:2 B1:5 B2 B3";
        // Without a total both of A's spacers count as leading ones, and the leading spacers of
        // the first source group are hidden.
        QTest::newRow("first group without total hides all its spacers")
            << QStringLiteral("A3 A0 A1:1 A3 B3 B0 B1:1 B2 B3") << "" << 2 << Qt::AscendingOrder
            << "A0 A1:1 B3 B0 B1:1 B2 B3";
        QTest::newRow("spacers on one side keep their source order")
            << QStringLiteral("A3 A0 A1:1 A2 A3 B3 B3 B0 B1:1 B2 B3 B3") << "" << 2 << Qt::DescendingOrder
            << "A0 A1:1 A2 A3 B3 B3 B0 B1:1 B2 B3 B3";

        // The flagged item has the highest value, so ascending order shows the flag at work:
        // without it 9 would come last.
        const QString priority = QStringLiteral("A3 A0 A1:5 A1:9* A1:1 A2 A3");
        QTest::newRow("priority item first, ascending")
            << priority << "" << 2 << Qt::AscendingOrder << "A0 A1:9* A1:1 A1:5 A2 A3";
        QTest::newRow("priority item first, descending")
            << priority << "" << 2 << Qt::DescendingOrder << "A0 A1:9* A1:5 A1:1 A2 A3";
        // The flagged items 9 and 3 form a block ahead of the others. Inside the block the
        // direction applies, 3 then 9 ascending and 9 then 3 descending.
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
        // Declared before the fixture, whose proxy is given its address.
        const ViewSettingsSumal view(QStringLiteral("v"), QStringLiteral("t"), tableOptions);
        Fixture f = makeProxy(rows(source, segmentGroups), &view);
        // The section goes first: setting it does not sort by itself, setting the order afterwards
        // does.
        f.proxy->setSortedSection(valueColumn);
        f.proxy->setSortedOrder(sortOrder);
        QCOMPARE(order(f.proxy.get()), expected);
    }

    // The base class's sort is only sound over a strict weak ordering of the rows.
    void comparisonIsStrictWeakOrdering_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("segmentGroups");
        // B has a flagged and an unflagged item of the same value, so the flag alone must separate
        // them, whichever way round they are compared.
        QTest::newRow("two priority items")
            << "A3 A0 A1:5* A1:9* A1:1 A2 A3 B3 B0 B1:2* B1:2 B2 B3" << "";
        // T is a known segmentation and S a plain group, so two different rules meet in one
        // comparison.
        QTest::newRow("segmentation group beside a plain group") << "T3 T0 T1:2 T2 T3 S3 S0 S1:1 S2 S3" << "T";
        // By segmentation T before S, by name S before SM and SP, and SM and SP before T.
        QTest::newRow("known and unknown segmentations beside a plain group")
            << "T3 T0 T1:2 T2 T3 S3 S0 S1:1 S2 S3 SM3 SM0 SM1:3 SM2 SM3 SP3 SP0 SP1:4 SP2 SP3" << "S T SM";
        // A has no header and its two items are equal, B's spacer stands between header and item,
        // and C has to stay behind both.
        QTest::newRow("odd spacers and complementary products")
            << "C3 C0 C1:4 C2 C3 A3 A1:1 A1:1 A2 A3 B0 B3 B1:2 B2" << "";
    }

    void comparisonIsStrictWeakOrdering()
    {
        QFETCH(QString, source);
        QFETCH(QString, segmentGroups);
        Fixture f = makeProxy(rows(source, segmentGroups), &m_grouped);
        // Counts source rows, so the spacer that the proxy hides is compared too.
        const int n = f.source->rowCount();
        for (Qt::SortOrder direction : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            // Sorting first puts the proxy in this direction, which lessThan has to take into
            // account. The base class swaps the arguments for a descending sort, yet headers must
            // stay on top and groups must not turn.
            f.proxy->sort(valueColumn, direction);
            // The comparison the base class sorts with in this direction.
            auto less = [&](int a, int b) {
                const QModelIndex l = f.source->index(a, valueColumn);
                const QModelIndex r = f.source->index(b, valueColumn);
                return direction == Qt::AscendingOrder ? f.proxy->lessThan(l, r) : f.proxy->lessThan(r, l);
            };
            // Tries each triple of rows; the largest source has 20 rows, which makes 8000 triples
            // for a direction.
            for (int a = 0; a < n; ++a) {
                QVERIFY2(!less(a, a), qPrintable(QStringLiteral("row %1 before itself").arg(a)));
                for (int b = 0; b < n; ++b) {
                    QVERIFY2(!(less(a, b) && less(b, a)), qPrintable(QStringLiteral("rows %1 and %2 both first").arg(a).arg(b)));
                    for (int c = 0; c < n; ++c) {
                        // Transitivity: if a comes before b and b before c, then a comes before c.
                        // Groups ordered by segmentation in one pair and by name in another could
                        // otherwise form a circle.
                        if (less(a, b) && less(b, c))
                            QVERIFY2(less(a, c), qPrintable(QStringLiteral("%1 < %2 < %3").arg(a).arg(b).arg(c)));
                        // Rows that are level with each other must form classes: if a is level
                        // with b and b with c, then a is level with c.
                        if (!less(a, b) && !less(b, a) && !less(b, c) && !less(c, b))
                            QVERIFY2(!less(a, c) && !less(c, a), qPrintable(QStringLiteral("%1 ~ %2 ~ %3").arg(a).arg(b).arg(c)));
                    }
                }
            }
        }
    }

    // Known segmentations by (order, name), then every other group by name, the complementary
    // products last: one order of the groups whatever order the source has them in.
    void groupOrderDoesNotDependOnTheSourceOrder_data()
    {
        QTest::addColumn<Qt::SortOrder>("sortOrder");
        QTest::addColumn<QString>("expected");
        // T and U have order 1 and S order 2. A, B, SM and SP follow by name, the unknown
        // segmentation SM among the plain groups, and C ends the list. Descending differs in T's
        // two items alone, as T is the one group with more than one.
        QTest::newRow("ascending") << Qt::AscendingOrder
                                   << "T0 T1:1 T1:2 T2 U0 U1:3 U2 S0 S1:4 S2 A0 A1:5 A2 B0 B1:6 B2 "
                                      "SM0 SM1:7 SM2 SP0 SP1:8 SP2 C0 C1:9 C2";
        QTest::newRow("descending") << Qt::DescendingOrder
                                    << "T0 T1:2 T1:1 T2 U0 U1:3 U2 S0 S1:4 S2 A0 A1:5 A2 B0 B1:6 B2 "
                                       "SM0 SM1:7 SM2 SP0 SP1:8 SP2 C0 C1:9 C2";
    }

    void groupOrderDoesNotDependOnTheSourceOrder()
    {
        QFETCH(Qt::SortOrder, sortOrder);
        QFETCH(QString, expected);
        // S, T and U are known segmentations (U's spacers carry no grouping kind), SM is a
        // segmentation the user does not know, A, B and SP are plain groups.
        QList<QList<ReportRow>> groups = {
            rows(QStringLiteral("A3 A0 A1:5 A2 A3")),
            rows(QStringLiteral("B3 B0 B1:6 B2 B3")),
            rows(QStringLiteral("C3 C0 C1:9 C2 C3")),
            rows(QStringLiteral("S3 S0 S1:4 S2 S3"), QStringLiteral("S")),
            rows(QStringLiteral("SM3 SM0 SM1:7 SM2 SM3"), QStringLiteral("SM")),
            rows(QStringLiteral("SP3 SP0 SP1:8 SP2 SP3")),
            rows(QStringLiteral("T3 T0 T1:2 T1:1 T2 T3"), QStringLiteral("T")),
            rows(QStringLiteral("U3 U0 U1:3 U2 U3"), QStringLiteral("U")),
        };
        // Index 7 is U while the list is still in the order written above, so this has to be done
        // before the first shuffle. U must count as a segmentation through its other rows.
        for (ReportRow &r : groups[7]) {
            if (r.type == GroupRow::Spacer)
                r.groupingKind = 0;
        }
        // Every distinct outcome, with the group runs first: a group split in two shows twice.
        QStringList outcomes;
        // A fixed start value repeats the same shuffles on each run with a given standard library.
        std::mt19937 random(20240611);
        for (int shuffle = 0; shuffle < 12; ++shuffle) {
            // Moves whole groups; the rows inside a group keep their order. Each pass shuffles the
            // result of the one before.
            std::shuffle(groups.begin(), groups.end(), random);
            QList<ReportRow> source;
            for (const QList<ReportRow> &g : std::as_const(groups))
                source += g;
            Fixture f = makeProxy(source, &m_grouped);
            f.proxy->setSortedSection(valueColumn);
            f.proxy->setSortedOrder(sortOrder);
            // The runs are taken with the spacers included, so a spacer that strays into another
            // group splits a run and shows. The second part leaves spacers out because the hidden
            // one changes with the shuffle.
            const QString outcome = groupRuns(f.proxy.get()) + QStringLiteral(" | ") + orderWithoutSpacers(f.proxy.get());
            if (!outcomes.contains(outcome))
                outcomes.append(outcome);
        }
        // One distinct outcome is expected. If there are more, they are all joined into the
        // compared text, so the failure shows them side by side.
        QCOMPARE(outcomes.join(QStringLiteral(" || ")), QStringLiteral("T U S A B SM SP C | ") + expected);
    }

    void sortedSectionAloneChangesOnlyHeaderRoles()
    {
        const QString source = QStringLiteral("A3 A0 A1:7 A1:1 A2 A3");
        Fixture f = makeProxy(rows(source), &m_grouped);
        f.proxy->setSortedSection(valueColumn);
        // The items are still in source order, 7 before 1, but the leading spacer is hidden
        // already: hiding does not depend on a sort.
        QCOMPARE(order(f.proxy.get()), QStringLiteral("A0 A1:7 A1:1 A2 A3"));
        QCOMPARE(f.proxy->headerData(valueColumn, Qt::Horizontal, SumalsRoles::HeaderIsSortedRole).toBool(), true);
        QCOMPARE(f.proxy->headerData(valueColumn, Qt::Horizontal, SumalsRoles::HeaderSortOrderRole).toInt(), 0);
        QCOMPARE(f.proxy->headerData(0, Qt::Horizontal, SumalsRoles::HeaderIsSortedRole).toBool(), false);

        f.proxy->setSortedOrder(Qt::DescendingOrder);
        QCOMPARE(f.proxy->headerData(valueColumn, Qt::Horizontal, SumalsRoles::HeaderSortOrderRole).toInt(), 1);
        // A column that is not sorted reports 0, the value of ascending, even while the sorted one
        // reports 1.
        QCOMPARE(f.proxy->headerData(0, Qt::Horizontal, SumalsRoles::HeaderSortOrderRole).toInt(), 0);
        QCOMPARE(f.proxy->headerData(valueColumn, Qt::Horizontal, SumalsRoles::HeaderColumnIdRole).toString(), QStringLiteral("value"));
        // Descending happens to equal the source order here, so the ascending step below is the
        // one that proves the items are turned.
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
        // -1 stands for no sorted section. The former order remains until the next setSortedOrder,
        // which then returns to source order whatever direction it is given.
        f.proxy->setSortedSection(-1);
        f.proxy->setSortedOrder(Qt::DescendingOrder);
        // B opens the source, so its leading spacer stays hidden, as it was in the sorted order.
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
        // No order is set, so the ascending default applies. The sort has to come from
        // setSourceModel, as nothing else here asks for one.
        proxy.setSortedSection(section);
        auto first = makeReportModel(rows(QStringLiteral("B0 B1:2 B2")));
        auto second = makeReportModel(rows(QStringLiteral("A3 A0 A1:7 A1:1 A2 A3")));
        proxy.setSourceModel(first.get());
        proxy.setSourceModel(second.get());
        QCOMPARE(order(&proxy), expected);
        // The proxy is reading the second source by now.
        first.reset(); // a former source going away leaves the proxy alone
        QCOMPARE(order(&proxy), expected);
    }

    void emptySourceSortsHarmlessly()
    {
        Fixture f = makeProxy({}, &m_grouped);
        f.proxy->setSortedSection(valueColumn);
        f.proxy->setSortedOrder(Qt::DescendingOrder);
        QCOMPARE(f.proxy->rowCount(), 0);
        // The section and the direction set on the empty source still hold for rows that come
        // later, so 2 is placed before 1.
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

        // The new source has A's spacer at row 7, its header at 8 and its total at 10. In the
        // former one A's header was row 1 and its total row 4; measured against those, row 7 would
        // be nearer the total and end up below it.
        refillReportModel(f.source.get(), rows(QStringLiteral("B3 B0 B1:1 B1:3 B1:2 B2 B3 A3 A0 A1:4 A2 A3")));
        QCOMPARE(order(f.proxy.get()), QStringLiteral("A3 A0 A1:4 A2 A3 B0 B1:1 B1:2 B1:3 B2 B3"));
    }

    void rowsRemovedAndInsertedKeepSpacersInPlace()
    {
        Fixture f = makeProxy(rows(QStringLiteral("A3 A0 A1:1 A2 A3 B3 B0 B1:1 B2 B3")), &m_grouped);
        f.proxy->setSortedSection(valueColumn);
        f.proxy->setSortedOrder(Qt::DescendingOrder);
        QCOMPARE(order(f.proxy.get()), QStringLiteral("A0 A1:1 A2 A3 B3 B0 B1:1 B2 B3"));

        // Group A moves from the top to the bottom of the source: B is now the first group, so
        // its leading spacer is hidden and A's shown, as a new proxy would show them.
        f.source->removeRows(0, 5);
        // The row count is 5 after the removal, so the group is appended behind B. The items come
        // as 5, 6 and have to be turned for the descending sort.
        insertReportRows(f.source.get(), f.source->rowCount(), rows(QStringLiteral("A3 A0 A1:5 A1:6 A2 A3")));
        QCOMPARE(order(f.proxy.get()), QStringLiteral("A3 A0 A1:6 A1:5 A2 A3 B0 B1:1 B2 B3"));

        // Data changes re-sort through the base class.
        f.source->setData(f.source->index(7, valueColumn), 9);
        // Source row 7 is the item that was A1:5, as B fills rows 0 to 4, followed by A3 and A0.
        // With 9 it passes A1:6.
        QCOMPARE(order(f.proxy.get()), QStringLiteral("A3 A0 A1:9 A1:6 A2 A3 B0 B1:1 B2 B3"));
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
        // Ten rows are shown instead of nine: no spacer stands above a header any more, so none is
        // hidden.
        QCOMPARE(order(f.proxy.get()), QStringLiteral("A0 A1:1 A2 A3 A3 B0 B1:1 B2 B3 B3"));
    }

    // After any change of the source the proxy re-sorts by itself, from what the source holds
    // now: the same rows as a new proxy sorting the changed source.
    void changedSourceSortsAsAFreshProxy_data()
    {
        QTest::addColumn<SourceChange>("change");
        QTest::addColumn<Qt::SortOrder>("sortOrder");
        QTest::addColumn<QString>("expected");

        // One change of a whole row as the module core's models signal it: every column.
        const auto changeRow = [](ReportModel *m, int row, int role, const QVariant &value) { changeReportRow(m, row, role, value); };
        QTest::newRow("a group renamed to a known segmentation")
            << SourceChange([changeRow](ReportModel *m, QSortFilterProxyModel *) {
                   // Rows 11 to 15 are group B. Kind and name change row by row, so the proxy
                   // passes through states in which B and T both have rows; just the final order
                   // is compared. T has order 1 and ends up before S.
                   for (int r = 11; r < 16; ++r) {
                       changeRow(m, r, SumalsRoles::GroupingKindRole, int(SumalsRoles::ProductSegmentationGrouping));
                       changeRow(m, r, SumalsRoles::GroupNameRole, QStringLiteral("T"));
                   }
               })
            << Qt::AscendingOrder << "T3 T0 T1:4 T2 T3 S3 S0 S1:1 S2 S3 A0 A1:2 A1:5 A2 A3 D3 D0 D1:3 D2 D3";
        // Row 3 is A1:2. In descending order it would follow A1:5; the flag puts it first.
        QTest::newRow("an item given the priority flag")
            << SourceChange([changeRow](ReportModel *m, QSortFilterProxyModel *) { changeRow(m, 3, SumalsRoles::PriorityRole, true); })
            << Qt::DescendingOrder << "S3 S0 S1:1 S2 S3 A0 A1:2* A1:5 A2 A3 B3 B0 B1:4 B2 B3 D3 D0 D1:3 D2 D3";
        // Row 13 is B1:4, between the header in row 12 and the total in row 14. As a spacer it is
        // one row from either, and the tie puts it above the header.
        QTest::newRow("an item turned into a spacer")
            << SourceChange([changeRow](ReportModel *m, QSortFilterProxyModel *) { changeRow(m, 13, SumalsRoles::RowTypeRole, int(GroupRow::Spacer)); })
            << Qt::AscendingOrder << "S3 S0 S1:1 S2 S3 A0 A1:2 A1:5 A2 A3 B3 B3 B0 B2 B3 D3 D0 D1:3 D2 D3";
        // Row 6 is where S begins. U has order 1 and S order 2, so the inserted group goes to the
        // very top.
        QTest::newRow("a known segmentation inserted")
            << SourceChange([](ReportModel *m, QSortFilterProxyModel *) { insertReportRows(m, 6, rows(QStringLiteral("U3 U0 U1:6 U2 U3"), QStringLiteral("U"))); })
            << Qt::AscendingOrder
            << "U3 U0 U1:6 U2 U3 S3 S0 S1:1 S2 S3 A0 A1:2 A1:5 A2 A3 B3 B0 B1:4 B2 B3 D3 D0 D1:3 D2 D3";
        // Removing rows needs no comparison; sorting again without a sort() call does.
        QTest::newRow("a group removed, then the proxy invalidated")
            << SourceChange([](ReportModel *m, QSortFilterProxyModel *proxy) {
                   // Rows 6 to 10 are the whole of group S.
                   m->removeRows(6, 5);
                   proxy->invalidate();
               })
            << Qt::AscendingOrder << "A0 A1:2 A1:5 A2 A3 B3 B0 B1:4 B2 B3 D3 D0 D1:3 D2 D3";
        // Descending labels put A's rows as A3 A3 A2 A1 A1 A0, the total now above the header.
        // Both spacers are nearer the total and so go below it, and no spacer is left to hide.
        QTest::newRow("the source reorders its rows")
            << SourceChange([](ReportModel *m, QSortFilterProxyModel *) { m->sort(0, Qt::DescendingOrder); })
            << Qt::AscendingOrder << "S0 S1:1 S2 S3 S3 A0 A1:2 A1:5 A2 A3 A3 B0 B1:4 B2 B3 B3 D0 D1:3 D2 D3 D3";
        QTest::newRow("the source reset with other groups")
            << SourceChange([](ReportModel *m, QSortFilterProxyModel *) {
                   refillReportModel(m, rows(QStringLiteral("A3 A0 A1:1 A2 A3 T3 T0 T1:2 T2 T3 B3 B0 B1:3 B2 B3"), QStringLiteral("T")));
               })
            << Qt::DescendingOrder << "T3 T0 T1:2 T2 T3 A0 A1:1 A2 A3 B3 B0 B1:3 B2 B3";
    }

    void changedSourceSortsAsAFreshProxy()
    {
        QFETCH(SourceChange, change);
        QFETCH(Qt::SortOrder, sortOrder);
        QFETCH(QString, expected);
        // S is a known segmentation; A, B and D are plain groups.
        Fixture f = makeProxy(rows(QStringLiteral("A3 A0 A1:5 A1:2 A2 A3 S3 S0 S1:1 S2 S3 B3 B0 B1:4 B2 B3 D3 D0 D1:3 D2 D3"),
                                   QStringLiteral("S")),
                              &m_grouped);
        f.proxy->setSortedSection(valueColumn);
        f.proxy->setSortedOrder(sortOrder);

        change(f.source.get(), f.proxy.get());
        // Given its section and order before the source, so it sorts once, from the source as the
        // change left it.
        SumalsSortProxyModel fresh(&m_user, &m_grouped, nullptr);
        fresh.setSortedSection(valueColumn);
        fresh.setSortedOrder(sortOrder);
        fresh.setSourceModel(f.source.get());
        // The comparison with a fresh proxy finds state left over from before the change; the
        // written order below also catches a mistake that both proxies share.
        QCOMPARE(order(f.proxy.get()), order(&fresh));
        QCOMPARE(order(f.proxy.get()), expected);
    }

    // Changes that move rows other than the changed ones: the rows of the changed group, its
    // spacers, the spacer hidden above the first group, the order of the groups.
    void changeThatMovesOtherRowsSortsAsAFreshProxy_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("segmentGroups");
        QTest::addColumn<QString>("segmentHeaders"); // groups whose header alone has the kind
        QTest::addColumn<SceneChange>("change");
        QTest::addColumn<QString>("expected");

        const auto changeRow = [](ReportModel *m, int row, int role, const QVariant &value) { changeReportRow(m, row, role, value); };
        // S has neither a header nor the segmentation kind here, so it stands behind A as a plain
        // group although the user knows a segmentation S.
        const QString plainS = QStringLiteral("A3 A0 A1:2 A2 A3 S3 S1:1 S2 S3");
        QTest::newRow("a segmentation header inserted into a group whose rows lack the kind")
            << plainS << "" << "" << SceneChange([](ReportModel *m, SumalsSortProxyModel *, KorvoUser *) {
                   // One row with the kind makes the whole group a known segmentation, so rows
                   // that did not change move ahead of A. The leading spacer also gains a header
                   // to stand above.
                   insertReportRows(m, 6, rows(QStringLiteral("S0"), QStringLiteral("S")));
               })
            << "S3 S0 S1:1 S2 S3 A0 A1:2 A2 A3";
        const QString sByItsHeader = QStringLiteral("A3 A0 A1:2 A2 A3 S3 S0 S1:1 S2 S3");
        QTest::newRow("the only segmentation row losing its kind")
            << sByItsHeader << "" << "S" << SceneChange([changeRow](ReportModel *m, SumalsSortProxyModel *, KorvoUser *) {
                   // Row 6 is S0, the one row of S that has the kind. Without it S is a plain
                   // group again and falls behind A.
                   changeRow(m, 6, SumalsRoles::GroupingKindRole, 0);
               })
            << "A0 A1:2 A2 A3 S3 S0 S1:1 S2 S3";
        QTest::newRow("the only segmentation row removed")
            << sByItsHeader << "" << "S"
            << SceneChange([](ReportModel *m, SumalsSortProxyModel *, KorvoUser *) { m->removeRows(6, 1); })
            << "A0 A1:2 A2 A3 S1:1 S2 S3 S3"; // without a header, both spacers follow the total
        const QString twoGroups = QStringLiteral("A3 A0 A1:2 A2 A3 B3 B0 B1:4 B2 B3");
        QTest::newRow("a segmentation group inserted row by row at the end")
            << twoGroups << "" << "" << SceneChange([](ReportModel *m, SumalsSortProxyModel *, KorvoUser *) {
                   // The first inserted row is a spacer with the kind, so U has to be placed
                   // before its header exists; the rows that follow must still end up in the right
                   // places.
                   insertReportRows(m, m->rowCount(), rows(QStringLiteral("U3 U0 U1:6 U2 U3"), QStringLiteral("U")));
               })
            << "U3 U0 U1:6 U2 U3 A0 A1:2 A2 A3 B3 B0 B1:4 B2 B3";
        QTest::newRow("a segmentation group inserted row by row at the top")
            << twoGroups << "" << "" << SceneChange([](ReportModel *m, SumalsSortProxyModel *, KorvoUser *) {
                   // At the top U becomes the first source group: its leading spacer is hidden,
                   // and A's, hidden until now, has to appear.
                   insertReportRows(m, 0, rows(QStringLiteral("U3 U0 U1:6 U2 U3"), QStringLiteral("U")));
               })
            << "U0 U1:6 U2 U3 A3 A0 A1:2 A2 A3 B3 B0 B1:4 B2 B3";
        QTest::newRow("a total removed, then an item inserted")
            << twoGroups << "" << "" << SceneChange([](ReportModel *m, SumalsSortProxyModel *, KorvoUser *) {
                   // Row 8 is B2. Without a total B's trailing spacer belongs above the header,
                   // hence B3 B3 B0. The row count below is read after the removal, so the item
                   // really goes to the end.
                   m->removeRows(8, 1);
                   insertReportRows(m, m->rowCount(), rows(QStringLiteral("B1:7")));
               })
            << "A0 A1:2 A2 A3 B3 B3 B0 B1:4 B1:7";
        QTest::newRow("a header turned into an item")
            << twoGroups << "" << "" << SceneChange([changeRow](ReportModel *m, SumalsSortProxyModel *, KorvoUser *) {
                   // Row 6 is B0. As an item it has no value and comes before B1:4; the group then
                   // lacks a header, so both spacers go below the total.
                   changeRow(m, 6, SumalsRoles::RowTypeRole, int(GroupRow::Item));
               })
            << "A0 A1:2 A2 A3 B1 B1:4 B2 B3 B3";
        // B becomes the first source group, so its leading spacer, shown before, has to disappear
        // although no row of B changed.
        QTest::newRow("the first group removed")
            << twoGroups << "" << ""
            << SceneChange([](ReportModel *m, SumalsSortProxyModel *, KorvoUser *) { m->removeRows(0, 5); })
            << "B0 B1:4 B2 B3";
        QTest::newRow("a priority signalled for column 0 only")
            << QStringLiteral("A3 A0 A1:5 A1:2 A2 A3") << "" << ""
            << SceneChange([](ReportModel *m, SumalsSortProxyModel *, KorvoUser *) {
                   // Row 2 is A1:5. The sorted column is 1, so the signal does not mention it, and
                   // the item must still move ahead of A1:2.
                   m->setData(m->index(2, 0), true, SumalsRoles::PriorityRole);
               })
            << "A0 A1:5* A1:2 A2 A3";
        // K's rows have the segmentation kind, but the user does not know K, so it starts out
        // behind A.
        const QString unknownK = QStringLiteral("A3 A0 A1:2 A2 A3 K3 K0 K1:1 K2 K3");
        QTest::newRow("a segmentation added, then sorted again the same way")
            << unknownK << "K" << "" << SceneChange([](ReportModel *, SumalsSortProxyModel *proxy, KorvoUser *user) {
                   user->referenceManager()->addProductSegmentation(QStringLiteral("K"), 0);
                   // Column and direction are the same as before, which QSortFilterProxyModel by
                   // itself takes as nothing to do while dynamic sorting is on. The proxy has to
                   // sort all the same, as the segmentation order is new.
                   proxy->sort(proxy->sortColumn(), proxy->sortOrder());
               })
            << "K3 K0 K1:1 K2 K3 A0 A1:2 A2 A3";
        QTest::newRow("a segmentation added, then invalidated")
            << unknownK << "K" << "" << SceneChange([](ReportModel *, SumalsSortProxyModel *proxy, KorvoUser *user) {
                   user->referenceManager()->addProductSegmentation(QStringLiteral("K"), 0);
                   // The second way of telling the proxy that something outside the source has
                   // changed.
                   proxy->invalidate();
               })
            << "K3 K0 K1:1 K2 K3 A0 A1:2 A2 A3";
        QTest::newRow("the source set again, then an item appended")
            << QStringLiteral("A3 A0 A1:2 A2 A3") << "" << ""
            << SceneChange([](ReportModel *m, SumalsSortProxyModel *proxy, KorvoUser *) {
                   // Setting the same source again must leave the proxy connected to it: the item
                   // appended below stands after A's last spacer in the source and has to be
                   // sorted in above A1:2.
                   proxy->setSourceModel(m);
                   insertReportRows(m, m->rowCount(), rows(QStringLiteral("A1:0")));
               })
            << "A0 A1:0 A1:2 A2 A3";
    }

    void changeThatMovesOtherRowsSortsAsAFreshProxy()
    {
        QFETCH(QString, source);
        QFETCH(QString, segmentGroups);
        QFETCH(QString, segmentHeaders);
        QFETCH(SceneChange, change);
        QFETCH(QString, expected);
        QList<ReportRow> sourceRows = rows(source, segmentGroups);
        for (ReportRow &r : sourceRows) {
            // Gives the kind to the header alone, unlike rows(), which gives it to each row of a
            // group. An empty list of names matches no group here.
            if (r.type == GroupRow::Header && segmentHeaders.split(QLatin1Char(' ')).contains(r.group))
                r.groupingKind = SumalsRoles::ProductSegmentationGrouping;
        }
        for (const Qt::SortOrder sortOrder : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            // A new user for each direction, because some of the changes add a segmentation that
            // must not carry over into the next pass.
            KorvoUser user;
            user.referenceManager()->addProductSegmentation(QStringLiteral("S"), 2);
            user.referenceManager()->addProductSegmentation(QStringLiteral("U"), 1);
            auto model = makeReportModel(sourceRows);
            SumalsSortProxyModel proxy(&user, &m_grouped, nullptr);
            QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
            proxy.setSortedSection(valueColumn);
            proxy.setSortedOrder(sortOrder);
            proxy.setSourceModel(model.get());

            change(model.get(), &proxy, &user);
            // Uses the same user as the changed proxy, so it knows a segmentation that the change
            // has added.
            SumalsSortProxyModel fresh(&user, &m_grouped, nullptr);
            fresh.setSortedSection(valueColumn);
            fresh.setSortedOrder(sortOrder);
            fresh.setSourceModel(model.get());
            QCOMPARE(order(&proxy), order(&fresh));
            // Only ascending is written out: every group here has one item or items of one
            // priority, and the groups do not turn.
            if (sortOrder == Qt::AscendingOrder)
                QCOMPARE(order(&proxy), expected);
        }
    }

    // A new source is read afresh, not through what was read of the former one.
    void swappedSourceSortsAsAFreshProxy()
    {
        Fixture f = makeProxy(rows(QStringLiteral("A3 A0 A1:2 A1:1 A2 A3 S3 S0 S1:1 S2 S3"), QStringLiteral("S")), &m_grouped);
        f.proxy->setSortedSection(valueColumn);
        f.proxy->setSortedOrder(Qt::AscendingOrder);
        QCOMPARE(order(f.proxy.get()), QStringLiteral("S3 S0 S1:1 S2 S3 A0 A1:1 A1:2 A2 A3"));

        // Here A's spacer is row 5 and its header row 6. In the former source A's total was row 4,
        // so positions kept from there would put the spacer below the total.
        auto other = makeReportModel(rows(QStringLiteral("B3 B0 B1:2 B2 B3 A3 A0 A1:1 A1:3 A2 A3")));
        f.proxy->setSourceModel(other.get());
        QCOMPARE(order(f.proxy.get()), QStringLiteral("A3 A0 A1:1 A1:3 A2 A3 B0 B1:2 B2 B3"));
    }

    // Rows under a parent follow the same rules among themselves as top-level rows: the same
    // rows come in the same order, spacers included, whether they stand at top level or under a
    // parent row. Group S is a segmentation group through its header alone.
    void rowsUnderAParentSortAsAtTopLevel_data()
    {
        QTest::addColumn<Qt::SortOrder>("sortOrder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ascending") << Qt::AscendingOrder << "S3 S0 S1:1 S2 S3 A0 A1:1 A1:2 A2 A3 T3 T0 T1:3 T2 T3";
        QTest::newRow("descending") << Qt::DescendingOrder << "S3 S0 S1:1 S2 S3 A0 A1:2 A1:1 A2 A3 T3 T0 T1:3 T2 T3";
    }

    void rowsUnderAParentSortAsAtTopLevel()
    {
        QFETCH(Qt::SortOrder, sortOrder);
        QFETCH(QString, expected);
        QList<ReportRow> groupRows = rows(QStringLiteral("A3 A0 A1:2 A1:1 A2 A3 T3 T0 T1:3 T2 T3 S3 S0 S1:1 S2 S3"));
        // Row 12 is S0, after six rows of A, five of T and S's leading spacer. T is not given the
        // kind, so it is a plain group here and comes after A.
        groupRows[12].groupingKind = SumalsRoles::ProductSegmentationGrouping;

        auto atTopLevel = makeReportModel(groupRows);
        auto underAParent = makeReportModel(rows(QStringLiteral("P0")));
        const QModelIndex parent = underAParent->index(0, 0);
        // The rows go in below "P0", which is the parent model's one top-level row.
        insertReportRows(underAParent.get(), 0, groupRows, parent);

        for (ReportModel *source : {atTopLevel.get(), underAParent.get()}) {
            SumalsSortProxyModel proxy(&m_user, &m_grouped, nullptr);
            QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
            proxy.setSortedSection(valueColumn);
            proxy.setSortedOrder(sortOrder);
            proxy.setSourceModel(source);
            // The rows are read through the proxy, so the parent has to be the proxy's index of
            // "P0", not the source's.
            const QModelIndex rowsParent = source == atTopLevel.get() ? QModelIndex() : proxy.index(0, 0);
            QCOMPARE(rowOrder(&proxy, valueColumn, {}, rowsParent), expected);
        }
    }

    // Someone who hears of the source's change before the proxy does may ask the proxy to
    // compare at once, with the new rows already in the source: the proxy reads the source as
    // it is (never past what it read before) and ends as a new proxy would.
    void askedBeforeItHearsOfAChangeTheProxyReadsTheSourceAsItIs()
    {
        auto source = makeReportModel(rows(QStringLiteral("A3 A0 A1:2 A2 A3 S3 S0 S1:1 S2 S3"), QStringLiteral("S")));
        SumalsSortProxyModel proxy(&m_user, &m_grouped, nullptr);
        // Stays empty if the slot is never called, so the comparison below also proves that the
        // question was asked.
        std::optional<bool> askedInTheMiddle;
        // Has to be connected before the proxy gets its source: slots run in the order of
        // connection, so this one is called while the proxy has not yet heard of the row.
        connect(source.get(), &QAbstractItemModel::rowsInserted, &proxy, [&](const QModelIndex &, int first, int) {
            askedInTheMiddle = proxy.lessThanByGroup(source->index(first, valueColumn), source->index(0, valueColumn));
        });
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setSortedSection(valueColumn);
        proxy.setSortedOrder(Qt::AscendingOrder);
        proxy.setSourceModel(source.get());
        QCOMPARE(order(&proxy), QStringLiteral("S3 S0 S1:1 S2 S3 A0 A1:2 A2 A3"));

        // One row means one signal, so the answer kept is the one about this row. Source row 0,
        // which it is compared with, is A's leading spacer.
        insertReportRows(source.get(), source->rowCount(), rows(QStringLiteral("S1:0"), QStringLiteral("S")));
        QCOMPARE(askedInTheMiddle, std::optional<bool>(true)); // the new S item before A's spacer
        QCOMPARE(order(&proxy), QStringLiteral("S3 S0 S1:0 S1:1 S2 S3 A0 A1:2 A2 A3"));
    }

    void multiDataFillsTheWholeSpanFromTheSource()
    {
        // Row 1 is the item with value 5 and the priority flag, so the three roles asked for have
        // three different answers.
        Fixture f = makeProxy(rows(QStringLiteral("A0 A1:5* A2")), &m_grouped);
        std::array<QModelRoleData, 3> roles = {QModelRoleData(Qt::DisplayRole), QModelRoleData(SumalsRoles::RowTypeRole),
                                               QModelRoleData(SumalsRoles::PriorityRole)};
        // The answers are written into the span itself, one for each role. Row type and priority
        // are asked for in the value column here, not in column 0.
        f.proxy->multiData(f.proxy->index(1, valueColumn), roles);
        QCOMPARE(roles[0].data().toInt(), 5);
        QCOMPARE(roles[1].data().toInt(), int(GroupRow::Item));
        QCOMPARE(roles[2].data().toBool(), true);
    }
};

QTEST_GUILESS_MAIN(SumalsSortProxyModelTest)
#include "SumalsSortProxyModelTest.moc"
