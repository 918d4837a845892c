// After any one change of its source, the group-aware sort proxy holds the rows that a proxy
// built fresh on the changed source holds: the same order and the same spacers shown. Random
// grouped sources of mixed kinds (plain groups, known and unknown segmentations, rows of both
// kinds in one group, the complementary products, odd layouts), at top level and under a parent
// row, sorted both ways, grouped or not, each given one random change of one kind, and compared
// whole in the fixtures' text form (<group><type>[:value][*]; type 0 header, 1 item, 2 total,
// 3 spacer).

#include "SumalsSortProxyModel.h"

#include "KorvoUser.h"
#include "ReportModelBuilder.h"
#include "UserReferenceManager.h"
#include "ViewSettingsSumal.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <algorithm>
#include <random>

using namespace SumalsTest;

namespace {

// Items carry their number in column 1; column 0 holds the row's label, such as "A1". The proxies
// here sort by column 1, so a signal for column 0 alone does not cover the sorted column.
constexpr int valueColumn = 1;
// The 17 changes, two directions, two placements and two views make 136 test rows; with 60 seeds
// each that is 8160 scenes.
constexpr int seedsPerCase = 60;
const QString complementary = QString::fromLatin1(ComplementaryProductsGroupName);

enum class Placement { TopLevel, UnderAParent };

// The numeric value of an enumerator goes into the random seed, so reordering them gives the
// changes other scenes. A new one also needs an entry in changeName, applyChange and everyChange;
// without the last it is not run.
enum class Change {
    ItemValue,             // one cell of the sorted column
    PriorityInColumnZero,  // the priority flag, signalled for column 0 only
    KindOfARow,            // every column of one row, in one dataChanged
    GroupOfARow,
    TypeOfARow,
    RowInserted,
    RowsInsertedAtOnce,    // several rows in one rowsInserted
    GroupInsertedRowByRow, // one rowsInserted a row
    RowsRemoved,
    TotalRemoved,
    RowsMoved,
    SourceSortsItself,     // layoutChanged
    SourceReset,
    SourceSwapped,
    SourceSetAgainThenRowAppended,
    SegmentationAddedThenResort, // as the report table re-sorts on each data change
    SegmentationAddedThenInvalidate,
};

// Groups the sources are made of: plain groups, the user's segmentations S (order 2), T and U
// (order 1), segmentations the user does not know yet (K, M), and the complementary products.
const QStringList groupNames = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("S"),
                                QStringLiteral("T"), QStringLiteral("U"), QStringLiteral("K"), QStringLiteral("M"),
                                complementary};

bool isSegmentationName(const QString &group)
{
    // The size is tested first because contains() is also true for an empty string and for a run
    // of letters such as "ST".
    return group.size() == 1 && QStringLiteral("STUKM").contains(group);
}

// Draws everything random in a scene from one generator, so a seed reported by a failure brings
// the same scene back as long as the order of the draws stays the same. The standard distributions
// may differ between libraries, so a seed is not portable across them.
class SourceMaker
{
public:
    explicit SourceMaker(unsigned seed)
        : m_random(seed)
    {
    }

    // Both ends are included, and from must not exceed to. Callers that draw a row position
    // therefore deal with an empty parent first.
    int number(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_random); }
    // Draws 1 to 100, so chance(20) is true for 1 to 20; 0 would never be true and 100 always.
    bool chance(int percent) { return number(1, 100) <= percent; }
    // The list must not be empty: its last position would be -1, below the lower bound 0.
    template<typename T>
    const T &pick(const QList<T> &list) { return list.at(number(0, int(list.size()) - 1)); }

    // A row of group g; segmentation groups mostly carry the segmentation kind, but not always,
    // and a plain group's row now and then does.
    ReportRow row(GroupRow::Type type, const QString &group)
    {
        ReportRow r;
        r.type = type;
        r.group = group;
        // The label joins group and type, "A2" for the total of A. Sorting the source by column 0
        // thus puts a group's rows in the order header, items, total, spacers.
        r.values = {group + QString::number(int(type))};
        if (type == GroupRow::Item) {
            r.values.append(number(0, 6)); // few values, so that equal values meet
            r.priority = chance(20);
        }
        // Drawn for each row on its own, so one group can hold rows with and without the
        // segmentation kind. K and M get the kind too, though the user does not know them at the
        // start.
        r.groupingKind = chance(isSegmentationName(group) ? 75 : 10) ? int(SumalsRoles::ProductSegmentationGrouping) : 0;
        return r;
    }

    // Gives between no row and ten: up to two spacers, a header, up to four items, a total and up
    // to two spacers again. Header and total are each left out in 15 of 100 draws, which yields
    // the groups where a spacer lacks one of its two reference rows.
    QList<ReportRow> group(const QString &name)
    {
        QList<ReportRow> rows;
        // The count is drawn once, in the loop's initialiser, not on each pass.
        for (int i = number(0, 2); i > 0; --i)
            rows.append(row(GroupRow::Spacer, name));
        if (chance(85))
            rows.append(row(GroupRow::Header, name));
        for (int i = number(0, 4); i > 0; --i)
            rows.append(row(GroupRow::Item, name));
        if (chance(85))
            rows.append(row(GroupRow::Total, name));
        for (int i = number(0, 2); i > 0; --i)
            rows.append(row(GroupRow::Spacer, name));
        return rows;
    }

    QList<ReportRow> source()
    {
        QStringList names = groupNames;
        // Shuffling the names and taking them from the front gives one to five different groups,
        // each in one block. Scattered groups arise later, from the changes. The result can be
        // empty when the drawn groups are.
        std::shuffle(names.begin(), names.end(), m_random);
        QList<ReportRow> rows;
        for (int g = number(1, 5); g > 0; --g)
            rows += group(names.takeFirst());
        return rows;
    }

private:
    std::mt19937 m_random;
};

QHash<QString, QString> shortNames()
{
    return {{complementary, QStringLiteral("C")}};
}

// The rows of a model under parent, and below each of them the rows under it.
QString wholeOrder(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex())
{
    // rowOrder writes one level; the recursion adds the levels below. With the rows under "P0" the
    // text reads "P0 [under 0: ...]", so a difference at either level shows in one comparison.
    QString text = rowOrder(model, valueColumn, shortNames(), parent);
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex child = model->index(r, 0, parent);
        if (model->rowCount(child) > 0)
            text += QStringLiteral(" [under %1: %2]").arg(r).arg(wholeOrder(model, child));
    }
    return text;
}

// The rows of a ReportRow list as single-column items, for an insertion of several rows in one
// signal (the value column stays empty).
QList<QStandardItem *> firstColumnItems(const QList<ReportRow> &rows)
{
    QList<QStandardItem *> items;
    for (const ReportRow &r : rows) {
        // The items are handed out as bare pointers; the insertion into the model makes it their
        // owner. Each one becomes a row with a single column.
        auto *cell = new QStandardItem;
        cell->setData(r.values.value(0), Qt::DisplayRole);
        cell->setData(int(r.type), SumalsRoles::RowTypeRole);
        cell->setData(r.group, SumalsRoles::GroupNameRole);
        cell->setData(r.groupingKind, SumalsRoles::GroupingKindRole);
        if (r.type == GroupRow::Item)
            cell->setData(r.priority, SumalsRoles::PriorityRole);
        items.append(cell);
    }
    return items;
}

QString changeName(Change change)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators points here
    // when one is added.
    switch (change) {
    case Change::ItemValue: return QStringLiteral("an item's value changed");
    case Change::PriorityInColumnZero: return QStringLiteral("a priority flag changed, column 0 signalled");
    case Change::KindOfARow: return QStringLiteral("a row's grouping kind changed");
    case Change::GroupOfARow: return QStringLiteral("a row moved to another group");
    case Change::TypeOfARow: return QStringLiteral("a row's type changed");
    case Change::RowInserted: return QStringLiteral("a row inserted");
    case Change::RowsInsertedAtOnce: return QStringLiteral("rows inserted at once");
    case Change::GroupInsertedRowByRow: return QStringLiteral("a group inserted row by row");
    case Change::RowsRemoved: return QStringLiteral("rows removed");
    case Change::TotalRemoved: return QStringLiteral("a total removed");
    case Change::RowsMoved: return QStringLiteral("rows moved");
    case Change::SourceSortsItself: return QStringLiteral("the source sorts itself");
    case Change::SourceReset: return QStringLiteral("the source reset");
    case Change::SourceSwapped: return QStringLiteral("the source swapped");
    case Change::SourceSetAgainThenRowAppended: return QStringLiteral("the source set again, then a row appended");
    case Change::SegmentationAddedThenResort: return QStringLiteral("a segmentation added, then sorted again");
    case Change::SegmentationAddedThenInvalidate: return QStringLiteral("a segmentation added, then invalidated");
    }
    return {};
}

// The list the test data are built from. It has to follow the enum by hand, as nothing derives it.
const QList<Change> everyChange = {
    Change::ItemValue,          Change::PriorityInColumnZero,     Change::KindOfARow,
    Change::GroupOfARow,        Change::TypeOfARow,               Change::RowInserted,
    Change::RowsInsertedAtOnce, Change::GroupInsertedRowByRow,    Change::RowsRemoved,
    Change::TotalRemoved,       Change::RowsMoved,                Change::SourceSortsItself,
    Change::SourceReset,        Change::SourceSwapped,            Change::SourceSetAgainThenRowAppended,
    Change::SegmentationAddedThenResort, Change::SegmentationAddedThenInvalidate,
};

} // namespace

// Makes the two enums usable as test data columns. The macro has to stand at global scope, hence
// after the unnamed namespace.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Placement)

class SumalsSortProxyModelChangeTest : public QObject
{
    Q_OBJECT

    ViewSettingsSumal m_grouped{QStringLiteral("grouped"), QStringLiteral("t"), SumalsRoles::GroupSortTableOption};
    ViewSettingsSumal m_plain{QStringLiteral("plain"), QStringLiteral("t"), 0};

    // Members go in reverse order, the user last. The test declares its proxies after the scene,
    // so they are gone before the models and the user they were given.
    struct Scene
    {
        KorvoUser user;
        std::unique_ptr<ReportModel> source;
        std::unique_ptr<ReportModel> other; // a second source, for a swap
        // An invalid index stands for the top level. Being persistent, it keeps pointing at "P0"
        // when rows are inserted or moved.
        QPersistentModelIndex parent;       // where the rows stand
    };

    // A source holding rows at top level, or under the one top-level row "P0".
    static std::unique_ptr<ReportModel> makeSource(const QList<ReportRow> &rows, Placement placement,
                                                   QPersistentModelIndex *parent)
    {
        if (placement == Placement::TopLevel) {
            auto model = makeReportModel(rows);
            *parent = QPersistentModelIndex();
            return model;
        }
        auto model = makeReportModel(rowsFromText(QStringLiteral("P0")));
        *parent = model->index(0, 0);
        insertReportRows(model.get(), 0, rows, *parent);
        return model;
    }

    static void addSegmentations(KorvoUser &user)
    {
        // T and U share order 1 and so fall back to their names. K and M are left out on purpose
        // of the changes that add them later.
        user.referenceManager()->addProductSegmentation(QStringLiteral("S"), 2);
        user.referenceManager()->addProductSegmentation(QStringLiteral("T"), 1);
        user.referenceManager()->addProductSegmentation(QStringLiteral("U"), 1);
    }

    // Applies one change of the given kind; returns what it did, for the failure message.
    static QString applyChange(Change change, SourceMaker &maker, Scene &scene, SumalsSortProxyModel &proxy,
                               Placement placement)
    {
        ReportModel *m = scene.source.get();
        const QModelIndex parent = scene.parent;
        // Counted before the change; SourceSetAgainThenRowAppended uses it as the position to
        // append at.
        const int rowCount = m->rowCount(parent);
        // Picks at random among the rows whose type is accepted, or gives -1 if there are none.
        // Without a match nothing is drawn from the generator.
        auto rowOfType = [&](auto accept) {
            QList<int> found;
            for (int r = 0; r < rowCount; ++r) {
                if (accept(GroupRow::Type(m->index(r, 0, parent).data(SumalsRoles::RowTypeRole).toInt())))
                    found.append(r);
            }
            return found.isEmpty() ? -1 : maker.pick(found);
        };
        auto anyRow = [&](GroupRow::Type) { return true; };
        auto itemRow = [&](GroupRow::Type t) { return t == GroupRow::Item; };

        switch (change) {
        case Change::ItemValue: {
            const int r = rowOfType(itemRow);
            if (r < 0)
                return QStringLiteral("no item");
            // May repeat the value the item has, in which case the order has nothing to follow.
            const int value = maker.number(0, 6);
            m->setData(m->index(r, valueColumn, parent), value);
            return QStringLiteral("row %1 value %2").arg(r).arg(value);
        }
        case Change::PriorityInColumnZero: {
            const int r = rowOfType(itemRow);
            if (r < 0)
                return QStringLiteral("no item");
            // Flipping the present flag makes this a real change on each run, unlike a random
            // draw.
            const bool now = !m->index(r, 0, parent).data(SumalsRoles::PriorityRole).toBool();
            // The signal covers column 0 while column 1 is sorted. QSortFilterProxyModel re-sorts
            // by itself only when the sorted column is among the changed ones, so the proxy has to
            // notice this change on its own.
            m->setData(m->index(r, 0, parent), now, SumalsRoles::PriorityRole);
            return QStringLiteral("row %1 priority %2").arg(r).arg(now);
        }
        case Change::KindOfARow: {
            const int r = rowOfType(anyRow);
            if (r < 0)
                return QStringLiteral("no row");
            const bool segmentation = m->index(r, 0, parent).data(SumalsRoles::GroupingKindRole).toInt()
                == SumalsRoles::ProductSegmentationGrouping;
            changeReportRow(m, r, SumalsRoles::GroupingKindRole, segmentation ? 0 : int(SumalsRoles::ProductSegmentationGrouping), parent);
            return QStringLiteral("row %1 kind %2").arg(r).arg(segmentation ? 0 : 30);
        }
        case Change::GroupOfARow: {
            const int r = rowOfType(anyRow);
            if (r < 0)
                return QStringLiteral("no row");
            // Can split a group in two places of the source or bring a second header or total into
            // another; the row keeps its grouping kind.
            const QString group = maker.pick(groupNames);
            changeReportRow(m, r, SumalsRoles::GroupNameRole, group, parent);
            return QStringLiteral("row %1 group %2").arg(r).arg(shortNames().value(group, group));
        }
        case Change::TypeOfARow: {
            const int r = rowOfType(anyRow);
            if (r < 0)
                return QStringLiteral("no row");
            // The row keeps its value, so a former item can be a header with a number, and a
            // former header an item without one.
            const int type = maker.number(0, 3);
            changeReportRow(m, r, SumalsRoles::RowTypeRole, type, parent);
            return QStringLiteral("row %1 type %2").arg(r).arg(type);
        }
        case Change::RowInserted: {
            // The upper bound is rowCount itself, which appends.
            const int at = maker.number(0, rowCount);
            const ReportRow row = maker.row(GroupRow::Type(maker.number(0, 3)), maker.pick(groupNames));
            insertReportRows(m, at, {row}, parent);
            return QStringLiteral("at %1: %2").arg(at).arg(rowOrder(m, valueColumn, shortNames(), parent).split(QLatin1Char(' ')).value(at));
        }
        case Change::RowsInsertedAtOnce: {
            const int at = maker.number(0, rowCount);
            const QList<ReportRow> rows = maker.group(maker.pick(groupNames));
            if (rows.isEmpty())
                return QStringLiteral("nothing");
            // Insertion goes through the item that holds the rows; for the top level that is the
            // model's invisible root.
            QStandardItem *under = parent.isValid() ? m->itemFromIndex(parent) : m->invisibleRootItem();
            under->insertRows(at, firstColumnItems(rows));
            return QStringLiteral("%1 rows at %2").arg(rows.size()).arg(at);
        }
        case Change::GroupInsertedRowByRow: {
            const int at = maker.number(0, rowCount);
            const QList<ReportRow> rows = maker.group(maker.pick(groupNames));
            insertReportRows(m, at, rows, parent);
            return QStringLiteral("%1 rows at %2").arg(rows.size()).arg(at);
        }
        case Change::RowsRemoved: {
            if (rowCount == 0)
                return QStringLiteral("no row");
            const int first = maker.number(0, rowCount - 1);
            // Stops at the last row: with 10 rows and first 8, min(4, 2) allows one or two. The
            // range may run across two groups.
            const int count = maker.number(1, std::min(4, rowCount - first));
            m->removeRows(first, count, parent);
            return QStringLiteral("%1 rows from %2").arg(count).arg(first);
        }
        case Change::TotalRemoved: {
            const int r = rowOfType([](GroupRow::Type t) { return t == GroupRow::Total; });
            if (r < 0)
                return QStringLiteral("no total");
            m->removeRows(r, 1, parent);
            return QStringLiteral("row %1").arg(r);
        }
        case Change::RowsMoved: {
            if (rowCount < 2)
                return QStringLiteral("too few rows");
            const int first = maker.number(0, rowCount - 1);
            const int count = maker.number(1, std::min(3, rowCount - first));
            // Destinations from first to first + count would leave the rows where they are. With 5
            // rows, first 1 and count 2, a drawn 2 becomes 5. With first 0 and a drawn 0 it stays
            // 0, and the second test gives up.
            int to = maker.number(0, rowCount);
            if (to >= first && to <= first + count)
                to = to > first ? rowCount : 0; // a move onto itself is refused
            if (to >= first && to <= first + count)
                return QStringLiteral("no move");
            if (!m->moveRows(parent, first, count, parent, to)) {
                // QFAIL contains a bare return, which a function returning a string cannot have.
                // The failure is recorded here, and the caller stops on currentTestFailed().
                QTest::qFail("the source refused the move", __FILE__, __LINE__);
                return {};
            }
            return QStringLiteral("%1 rows from %2 to %3").arg(count).arg(first).arg(to);
        }
        case Change::SourceSortsItself: {
            const auto order = maker.chance(50) ? Qt::AscendingOrder : Qt::DescendingOrder;
            m->sort(0, order);
            return QStringLiteral("by labels, order %1").arg(int(order));
        }
        case Change::SourceReset:
            // Under a parent the reset leaves "P0" and "Q0" without children, so the rows that
            // stood below are gone and the comparison rests on the top level.
            if (placement == Placement::TopLevel)
                m->resetRows(maker.source());
            else
                m->resetRows(rowsFromText(QStringLiteral("P0 Q0")));
            return QStringLiteral("to %1").arg(wholeOrder(m));
        case Change::SourceSwapped:
            // From here on scene.source is no longer the proxy's source; the caller therefore asks
            // the proxy for its source model when it builds the fresh one.
            proxy.setSourceModel(scene.other.get());
            return QStringLiteral("to %1").arg(wholeOrder(scene.other.get()));
        case Change::SourceSetAgainThenRowAppended: {
            // The row appended afterwards shows that the proxy still follows a source it was given
            // twice.
            proxy.setSourceModel(m);
            const ReportRow row = maker.row(GroupRow::Type(maker.number(0, 3)), maker.pick(groupNames));
            insertReportRows(m, rowCount, {row}, parent);
            return QStringLiteral("appended %1").arg(rowOrder(m, valueColumn, shortNames(), parent).split(QLatin1Char(' ')).constLast());
        }
        case Change::SegmentationAddedThenResort:
        case Change::SegmentationAddedThenInvalidate: {
            const QString id = maker.chance(50) ? QStringLiteral("K") : QStringLiteral("M");
            const int order = maker.number(0, 3);
            // No model signals this change, since it is the user's data that differ. The proxy
            // learns of it through the sort or the invalidation below. An order of 0 to 3 can fall
            // before, level with or after the known segmentations.
            scene.user.referenceManager()->addProductSegmentation(id, order);
            if (change == Change::SegmentationAddedThenResort)
                proxy.sort(proxy.sortColumn(), proxy.sortOrder());
            else
                proxy.invalidate();
            return QStringLiteral("%1 order %2").arg(id).arg(order);
        }
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The shared collator takes the default locale at its first use.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void everyChangeReadsAsAFreshSort_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<Qt::SortOrder>("sortOrder");
        QTest::addColumn<Placement>("placement");
        QTest::addColumn<bool>("grouped");
        for (const Change change : everyChange) {
            for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                for (const Placement placement : {Placement::TopLevel, Placement::UnderAParent}) {
                    for (const bool grouped : {true, false}) {
                        // The fourth part is empty for the grouped view, as in "rows moved,
                        // ascending, top level"; the plain view adds ", not grouped".
                        const QString name =
                            QStringLiteral("%1, %2, %3%4")
                                .arg(changeName(change),
                                     order == Qt::AscendingOrder ? QStringLiteral("ascending") : QStringLiteral("descending"),
                                     placement == Placement::TopLevel ? QStringLiteral("top level") : QStringLiteral("under a parent"),
                                     grouped ? QString() : QStringLiteral(", not grouped"));
                        QTest::newRow(qPrintable(name)) << change << order << placement << grouped;
                    }
                }
            }
        }
    }

    void everyChangeReadsAsAFreshSort()
    {
        QFETCH(Change, change);
        QFETCH(Qt::SortOrder, sortOrder);
        QFETCH(Placement, placement);
        QFETCH(bool, grouped);
        const ViewSettingsSumal *view = grouped ? &m_grouped : &m_plain;
        for (unsigned seed = 1; seed <= seedsPerCase; ++seed) {
            // The two factors share no divisor, so each pair of seed and change has its own start
            // value: seed 1 gives 7919 for the first change and 112648 for the second. Direction,
            // placement and view are not part of it, so the eight rows of one change start from
            // the same sources.
            SourceMaker maker(seed * 7919u + unsigned(change) * 104729u);
            Scene scene;
            addSegmentations(scene.user);
            scene.source = makeSource(maker.source(), placement, &scene.parent);
            QPersistentModelIndex otherParent;
            // Drawn for each change, though just the swap uses it; leaving it out elsewhere would
            // shift the draws that follow. Its parent index is not needed.
            scene.other = makeSource(maker.source(), placement, &otherParent);
            const QString sourceBefore = wholeOrder(scene.source.get());

            SumalsSortProxyModel proxy(&scene.user, view, nullptr);
            // Attached before the source is set, so the proxy's signals and indexes are checked
            // during the setup and the change as well.
            QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
            // Section and order are set first, so setSourceModel already sorts and proxyBefore
            // shows a sorted proxy.
            proxy.setSortedSection(valueColumn);
            proxy.setSortedOrder(sortOrder);
            proxy.setSourceModel(scene.source.get());
            const QString proxyBefore = wholeOrder(&proxy);

            const QString what = applyChange(change, maker, scene, proxy, placement);
            // A failure recorded by the model tester or by applyChange does not leave this
            // function by itself.
            if (QTest::currentTestFailed())
                return;

            // Built after the change with the same user and view, so it reads the present rows and
            // segmentations and has no earlier state to carry over.
            SumalsSortProxyModel fresh(&scene.user, view, nullptr);
            fresh.setSortedSection(valueColumn);
            fresh.setSortedOrder(sortOrder);
            fresh.setSourceModel(proxy.sourceModel());
            const QString got = wholeOrder(&proxy);
            const QString expected = wholeOrder(&fresh);
            // Compared by hand so that the failure can show the whole scene, including the two
            // orders from before the change that cannot be read back afterwards.
            if (got != expected) {
                const QString message = QStringLiteral("seed %1, change: %2\n  source before: %3\n  proxy before:  %4\n"
                                                       "  source after:  %5\n  proxy after:   %6\n  a fresh proxy: %7")
                                            .arg(seed)
                                            .arg(what, sourceBefore, proxyBefore, wholeOrder(proxy.sourceModel()), got, expected);
                QFAIL(qPrintable(message));
            }
        }
    }
};

QTEST_GUILESS_MAIN(SumalsSortProxyModelChangeTest)
#include "SumalsSortProxyModelChangeTest.moc"
