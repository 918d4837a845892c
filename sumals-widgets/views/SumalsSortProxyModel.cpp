#include "SumalsSortProxyModel.h"

#include "KorvoUser.h"
#include "ProductSegmentation.h"
#include "ProductSegmentations.h"
#include "QStringWithArgsDeferedTranslation.h"
#include "UserReferenceManager.h"
#include "ViewSettingsSumal.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <tuple>

namespace {

// Shared by every proxy and kept until the library unloads: numeric mode so that "Item 9"
// sorts before "item 10", whatever the case of the letters.
const QCollator &sharedCollator()
{
    static const QCollator collator = [] {
        QCollator c{QLocale()};
        c.setNumericMode(true);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

bool isTextType(int typeId)
{
    return typeId == QMetaType::QString || typeId == qMetaTypeId<QStringWithArgsDeferedTranslation>();
}

} // namespace

SumalsSortProxyModel::SumalsSortProxyModel(KorvoUser *user, const ViewSettingsSumal *viewSettings, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_user(user)
    , m_viewSettings(viewSettings)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    readOutsideStateBeforeSorting();
}

SumalsSortProxyModel::SumalsSortProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    readOutsideStateBeforeSorting();
}

// The base class announces every sort of its own (invalidate, a re-sort after a change) with
// layoutAboutToBeChanged before it compares: the user's segmentations and the view's options are
// read then, so that no sort runs on a former group order. A sort of some rows only, on a group
// order that changed under it, is followed by a whole one.
void SumalsSortProxyModel::readOutsideStateBeforeSorting()
{
    connect(this, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] {
        if (refreshOutsideState())
            m_repair.sortAgain = true;
    });
}

SumalsSortProxyModel::~SumalsSortProxyModel() = default;

void SumalsSortProxyModel::setSortedSection(int section)
{
    m_sortedSection = section;
}

void SumalsSortProxyModel::setSortedOrder(Qt::SortOrder order)
{
    m_sortedOrder = order;
    sort(m_sortedSection, order);
}

int SumalsSortProxyModel::sortedSection() const
{
    return m_sortedSection;
}

Qt::SortOrder SumalsSortProxyModel::sortedOrder() const
{
    return m_sortedOrder;
}

QVariant SumalsSortProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == SumalsRoles::HeaderSortOrderRole)
        return section == m_sortedSection ? int(m_sortedOrder) : 0;
    if (role == SumalsRoles::HeaderIsSortedRole)
        return section == m_sortedSection;
    return sourceModel() ? sourceModel()->headerData(section, orientation, role) : QVariant();
}

void SumalsSortProxyModel::sort(int column, Qt::SortOrder order)
{
    // The rows are kept in step by the source's signals; the user's segmentations and the
    // view's options are not signalled, so they are read here. The base class skips a sort to
    // the column and order it already has: a changed group order then sorts every row again.
    const bool regrouped = refreshOutsideState();
    if (regrouped && sourceModel() && dynamicSortFilter() && column == sortColumn() && order == sortOrder()) {
        invalidate();
        return;
    }
    QSortFilterProxyModel::sort(column, order);
}

void SumalsSortProxyModel::multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const
{
    if (sourceModel())
        sourceModel()->multiData(mapToSource(index), roleDataSpan);
}

void SumalsSortProxyModel::setSourceModel(QAbstractItemModel *model)
{
    if (model == sourceModel()) {
        // The base class ignores the model it already has: read it afresh and sort it as a new
        // proxy would. The connections stay as they are, in their order around the base class's.
        dropLevels();
        m_repair = {};
        if (model)
            invalidate();
        if (m_sortedSection != -1)
            sort(m_sortedSection, m_sortedOrder);
        return;
    }

    for (const QMetaObject::Connection &c : std::as_const(m_sourceConnections))
        disconnect(c);
    m_sourceConnections.clear();
    dropLevels();
    m_repair = {};
    // Connected before the base class connects its own handlers, so that the rows are read
    // again before the base class places the changed ones...
    if (model) {
        auto drop = [this] { dropLevels(); };
        m_sourceConnections = {
            connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                    [this](const QModelIndex &parent) { onRowsAboutToChange(parent); }),
            connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                    [this](const QModelIndex &parent) { onRowsAboutToChange(parent); }),
            connect(model, &QAbstractItemModel::rowsInserted, this, &SumalsSortProxyModel::onRowsInserted),
            connect(model, &QAbstractItemModel::rowsRemoved, this, &SumalsSortProxyModel::onRowsRemoved),
            connect(model, &QAbstractItemModel::dataChanged, this, &SumalsSortProxyModel::onDataChanged),
            // After these the base class sorts and filters every row again, reading them afresh.
            connect(model, &QAbstractItemModel::modelAboutToBeReset, this, drop),
            connect(model, &QAbstractItemModel::modelReset, this, drop),
            connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, drop),
            connect(model, &QAbstractItemModel::layoutChanged, this, drop),
            connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, drop),
            connect(model, &QAbstractItemModel::rowsMoved, this, drop),
            connect(model, &QAbstractItemModel::columnsInserted, this, &SumalsSortProxyModel::onColumnsChanged),
            connect(model, &QAbstractItemModel::columnsRemoved, this, &SumalsSortProxyModel::onColumnsChanged),
            connect(model, &QAbstractItemModel::columnsMoved, this, &SumalsSortProxyModel::onColumnsChanged),
            connect(model, &QObject::destroyed, this, drop),
        };
    }
    QSortFilterProxyModel::setSourceModel(model);
    // ... and these after them: what the base class's placing of the changed rows leaves to do.
    if (model) {
        auto repair = [this] { repairAfterChange(); };
        m_sourceConnections += {
            connect(model, &QAbstractItemModel::dataChanged, this, repair),
            connect(model, &QAbstractItemModel::rowsInserted, this, repair),
            connect(model, &QAbstractItemModel::rowsRemoved, this, repair),
            connect(model, &QAbstractItemModel::columnsInserted, this, repair),
            connect(model, &QAbstractItemModel::columnsRemoved, this, repair),
            connect(model, &QAbstractItemModel::columnsMoved, this, repair),
        };
    }
    if (m_sortedSection != -1)
        sort(m_sortedSection, m_sortedOrder);
}

bool SumalsSortProxyModel::usesGroupRule() const
{
    return m_viewSettings
        && (m_viewSettings->tableOptions() & (SumalsRoles::GroupSortTableOption | SumalsRoles::GroupSortAltTableOption));
}

bool SumalsSortProxyModel::sortsByGroup() const
{
    return sortColumn() >= 0 && usesGroupRule();
}

SumalsSortProxyModel::RowRoles SumalsSortProxyModel::readRowRoles(const QModelIndex &index) const
{
    std::array<QModelRoleData, 4> roles = {
        QModelRoleData(SumalsRoles::GroupNameRole),
        QModelRoleData(SumalsRoles::RowTypeRole),
        QModelRoleData(SumalsRoles::GroupingKindRole),
        QModelRoleData(SumalsRoles::PriorityRole),
    };
    index.model()->multiData(index, roles);
    return {roles[0].data().toString(), GroupRow::Type(roles[1].data().toInt()), roles[2].data().toInt(),
            roles[3].data().toBool()};
}

bool SumalsSortProxyModel::Level::isHiddenSpacer(std::size_t row) const
{
    return roles[row].type == GroupRow::Spacer && keys[row].layout == 0 && groupOfRow[row] == firstGroup;
}

SumalsSortProxyModel::Level *SumalsSortProxyModel::builtLevel(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_topLevel.get();
    if (m_lastChildLevel && m_lastChildParent == parent)
        return m_lastChildLevel;
    for (auto &[p, level] : m_childLevels) {
        if (p == parent) {
            m_lastChildParent = p;
            m_lastChildLevel = level.get();
            return level.get();
        }
    }
    return nullptr;
}

SumalsSortProxyModel::Level &SumalsSortProxyModel::levelFor(const QModelIndex &parent) const
{
    Level *level = builtLevel(parent);
    if (!level) {
        auto read = std::make_unique<Level>(readLevel(parent));
        level = read.get();
        if (parent.isValid()) {
            m_childLevels.emplace_back(QPersistentModelIndex(parent), std::move(read));
            m_lastChildParent = m_childLevels.back().first;
            m_lastChildLevel = level;
        } else {
            m_topLevel = std::move(read);
        }
    } else if (level->changeAnnounced && level->roles.size() != std::size_t(sourceModel()->rowCount(parent))) {
        // Asked while the source changes its rows and before it says how: read them as they
        // are now. The announcement stays, so the change is read again when it is told.
        *level = readLevel(parent);
        level->changeAnnounced = true;
    }
    return *level;
}

SumalsSortProxyModel::Level SumalsSortProxyModel::readLevel(const QModelIndex &parent) const
{
    Level level;
    const QAbstractItemModel *model = sourceModel();
    const int rowCount = model ? model->rowCount(parent) : 0;
    level.roles.reserve(std::size_t(rowCount));
    for (int r = 0; r < rowCount; ++r)
        level.roles.push_back(readRowRoles(model->index(r, 0, parent)));
    deriveLevel(level);
    return level;
}

// What was read does not match the source: read it again, and sort and filter every row again
// once the base class has placed the changed ones.
void SumalsSortProxyModel::readAgainAndRepairAll(Level &level, const QModelIndex &parent)
{
    level = readLevel(parent);
    m_repair.sortAgain = m_repair.filterAgain = true;
}

// One pass over the rows gathers each group's header, total and kind and the first group; the
// groups are then ranked once, so that a comparison costs two look-ups by row.
void SumalsSortProxyModel::deriveLevel(Level &level) const
{
    const std::size_t rowCount = level.roles.size();
    level.groupIndex.clear();
    level.groups.clear();
    level.groupOfRow.resize(rowCount);
    level.keys.resize(rowCount);
    level.firstGroup = -1;
    for (std::size_t r = 0; r < rowCount; ++r) {
        const RowRoles &row = level.roles[r];
        auto it = level.groupIndex.constFind(row.group);
        if (it == level.groupIndex.cend()) {
            it = level.groupIndex.insert(row.group, int(level.groups.size()));
            level.groups.push_back(GroupEntry{row.group});
        }
        GroupEntry &entry = level.groups[std::size_t(*it)];
        if (row.type == GroupRow::Header)
            entry.headerRow = int(r);
        else if (row.type == GroupRow::Total)
            entry.totalRow = int(r);
        if (row.kind == SumalsRoles::ProductSegmentationGrouping)
            ++entry.segmentationRows;
        if (level.firstGroup < 0 && row.type != GroupRow::Spacer)
            level.firstGroup = *it;
        level.groupOfRow[r] = *it;
    }
    // With no row but spacers the first group's name is empty.
    if (level.firstGroup < 0)
        level.firstGroup = level.groupIndex.value(QString(), -1);

    for (std::size_t r = 0; r < rowCount; ++r) {
        const RowRoles &row = level.roles[r];
        const GroupEntry &entry = level.groups[std::size_t(level.groupOfRow[r])];
        RowKey &key = level.keys[r];
        key.layout = computeRowOrder(int(r), row.type, row.type == GroupRow::Spacer, entry.headerRow, entry.totalRow);
        key.priority = row.priority;
    }
    rankGroups(level);
}

// Ranks the groups of a level as they order now; true when a rank changed.
bool SumalsSortProxyModel::rankGroups(Level &level) const
{
    std::vector<std::pair<GroupOrder, int>> ranked;
    ranked.reserve(level.groups.size());
    for (std::size_t g = 0; g < level.groups.size(); ++g)
        ranked.emplace_back(groupOrder(level.groups[g].name, level.groups[g].segmentationRows > 0), int(g));
    std::sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return groupBefore(a.first, b.first); });
    bool changed = false;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        GroupEntry &entry = level.groups[std::size_t(ranked[i].second)];
        if (entry.rank != int(i)) {
            entry.rank = int(i);
            changed = true;
        }
    }
    if (changed) {
        for (std::size_t r = 0; r < level.keys.size(); ++r)
            level.keys[r].groupRank = level.groups[std::size_t(level.groupOfRow[r])].rank;
    }
    return changed;
}

SumalsSortProxyModel::LevelShape SumalsSortProxyModel::shapeOf(const Level &level)
{
    LevelShape shape{level.keys, std::vector<bool>(level.keys.size())};
    for (std::size_t r = 0; r < level.keys.size(); ++r)
        shape.hidden[r] = level.isHiddenSpacer(r);
    return shape;
}

// The base class places only the rows that a change names. That is enough when every other row
// keeps its place inside its group, the groups keep their order and the same spacers stay
// hidden; otherwise the repair sorts or filters again.
void SumalsSortProxyModel::compareShapes(const LevelShape &before, const Level &after, const std::vector<int> &newRowOf,
                                         PendingRepair &repair)
{
    int groupCount = 0;
    for (const RowKey &key : before.keys)
        groupCount = std::max(groupCount, key.groupRank + 1);
    std::vector<int> newRankOfOld(std::size_t(groupCount), -1);
    for (std::size_t r = 0; r < before.keys.size(); ++r) {
        const int n = newRowOf[r];
        if (n < 0)
            continue;
        const RowKey &old = before.keys[r];
        const RowKey &now = after.keys[std::size_t(n)];
        if (old.layout != now.layout || old.priority != now.priority)
            repair.sortAgain = true;
        int &rank = newRankOfOld[std::size_t(old.groupRank)];
        if (rank < 0)
            rank = now.groupRank;
        else if (rank != now.groupRank)
            repair.sortAgain = true;
        if (before.hidden[r] != after.isHiddenSpacer(std::size_t(n)))
            repair.filterAgain = true;
    }
    int lastRank = -1;
    for (const int rank : newRankOfOld) {
        if (rank < 0)
            continue;
        if (rank <= lastRank)
            repair.sortAgain = true;
        lastRank = rank;
    }
}

void SumalsSortProxyModel::dropLevels()
{
    m_topLevel.reset();
    m_childLevels.clear();
    m_lastChildLevel = nullptr;
    m_lastChildParent = QPersistentModelIndex();
}

// The levels of parents that the source removed (their persistent index is no longer valid).
void SumalsSortProxyModel::dropRemovedParents()
{
    std::erase_if(m_childLevels, [](const auto &entry) { return !entry.first.isValid(); });
    m_lastChildLevel = nullptr;
    m_lastChildParent = QPersistentModelIndex();
}

bool SumalsSortProxyModel::refreshOutsideState()
{
    std::vector<std::pair<QString, int>> segmentations;
    if (m_user && m_user->referenceManager()) {
        const ProductSegmentations &list = m_user->referenceManager()->productsSegmentations();
        for (int i = 0; i < list.count(); ++i)
            segmentations.emplace_back(list.at(i)->id(), list.at(i)->order());
    }
    const bool groupRule = usesGroupRule();
    if (segmentations == m_segmentationsSeen && groupRule == m_groupRuleSeen)
        return false;
    bool changed = groupRule != m_groupRuleSeen;
    m_segmentationsSeen = std::move(segmentations);
    m_groupRuleSeen = groupRule;
    if (m_topLevel)
        changed = rankGroups(*m_topLevel) || changed;
    for (auto &entry : m_childLevels)
        changed = rankGroups(*entry.second) || changed;
    return changed;
}

void SumalsSortProxyModel::onRowsAboutToChange(const QModelIndex &parent)
{
    if (Level *level = builtLevel(parent))
        level->changeAnnounced = true;
}

void SumalsSortProxyModel::onRowsInserted(const QModelIndex &parent, int first, int last)
{
    Level *level = builtLevel(parent);
    if (!level)
        return; // read when its rows are first compared or filtered
    level->changeAnnounced = false;
    const std::size_t count = std::size_t(last - first + 1);
    if (first < 0 || last < first || std::size_t(first) > level->roles.size()
        || level->roles.size() + count != std::size_t(sourceModel()->rowCount(parent))) {
        readAgainAndRepairAll(*level, parent);
        return;
    }
    const LevelShape before = shapeOf(*level);
    std::vector<RowRoles> inserted;
    inserted.reserve(count);
    for (int r = first; r <= last; ++r)
        inserted.push_back(readRowRoles(sourceModel()->index(r, 0, parent)));
    level->roles.insert(level->roles.begin() + first, std::make_move_iterator(inserted.begin()),
                        std::make_move_iterator(inserted.end()));
    deriveLevel(*level);
    std::vector<int> newRowOf(before.keys.size());
    for (std::size_t r = 0; r < newRowOf.size(); ++r)
        newRowOf[r] = int(r) < first ? int(r) : int(r + count);
    compareShapes(before, *level, newRowOf, m_repair);
}

void SumalsSortProxyModel::onRowsRemoved(const QModelIndex &parent, int first, int last)
{
    dropRemovedParents();
    Level *level = builtLevel(parent);
    if (!level)
        return;
    level->changeAnnounced = false;
    const std::size_t count = std::size_t(last - first + 1);
    if (first < 0 || last < first || std::size_t(last) >= level->roles.size()
        || level->roles.size() - count != std::size_t(sourceModel()->rowCount(parent))) {
        readAgainAndRepairAll(*level, parent);
        return;
    }
    const LevelShape before = shapeOf(*level);
    level->roles.erase(level->roles.begin() + first, level->roles.begin() + last + 1);
    deriveLevel(*level);
    std::vector<int> newRowOf(before.keys.size());
    for (std::size_t r = 0; r < newRowOf.size(); ++r)
        newRowOf[r] = int(r) < first ? int(r) : int(r) > last ? int(r - count) : -1;
    compareShapes(before, *level, newRowOf, m_repair);
}

void SumalsSortProxyModel::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    static constexpr std::array<int, 4> groupRoles = {SumalsRoles::GroupNameRole, SumalsRoles::RowTypeRole,
                                                      SumalsRoles::GroupingKindRole, SumalsRoles::PriorityRole};
    if (!roles.isEmpty()
        && std::none_of(groupRoles.begin(), groupRoles.end(), [&roles](int role) { return roles.contains(role); }))
        return;
    const QModelIndex parent = topLeft.parent();
    Level *level = builtLevel(parent);
    if (!level)
        return;
    if (level->roles.size() != std::size_t(sourceModel()->rowCount(parent))) {
        readAgainAndRepairAll(*level, parent);
        return;
    }

    std::vector<std::pair<int, RowRoles>> changed;
    bool regrouped = false;
    const int last = std::min(bottomRight.row(), int(level->roles.size()) - 1);
    for (int r = std::max(topLeft.row(), 0); r <= last; ++r) {
        RowRoles now = readRowRoles(sourceModel()->index(r, 0, parent));
        const RowRoles &old = level->roles[std::size_t(r)];
        if (now == old)
            continue;
        regrouped = regrouped || now.group != old.group || now.type != old.type || now.kind != old.kind;
        changed.emplace_back(r, std::move(now));
    }
    if (changed.empty())
        return;

    m_repair.parent = parent;
    if (!regrouped) {
        // Only priorities changed: those items move, nothing else.
        for (const auto &[row, now] : changed) {
            level->roles[std::size_t(row)].priority = now.priority;
            level->keys[std::size_t(row)].priority = now.priority;
            m_repair.rekeyedRows.push_back(row);
        }
        return;
    }
    const LevelShape before = shapeOf(*level);
    std::vector<int> newRowOf(before.keys.size());
    for (std::size_t r = 0; r < newRowOf.size(); ++r)
        newRowOf[r] = int(r);
    for (auto &[row, now] : changed) {
        level->roles[std::size_t(row)] = std::move(now);
        newRowOf[std::size_t(row)] = -1;
    }
    deriveLevel(*level);
    compareShapes(before, *level, newRowOf, m_repair);
    for (const auto &entry : changed) {
        if (before.keys[std::size_t(entry.first)] != level->keys[std::size_t(entry.first)])
            m_repair.rekeyedRows.push_back(entry.first);
    }
}

void SumalsSortProxyModel::onColumnsChanged()
{
    // Column 0, whose roles the rules read, may now be another column.
    dropLevels();
    m_repair.everything = true;
}

void SumalsSortProxyModel::repairAfterChange()
{
    const PendingRepair repair = std::exchange(m_repair, {});
    if (!sourceModel() || !dynamicSortFilter())
        return;
    // The group rule orders the rows only while a column is sorted with the group option.
    const bool byGroup = sortsByGroup();
    if (repair.everything || (repair.sortAgain && byGroup)) {
        invalidate();
        return;
    }
    if (repair.filterAgain)
        invalidateRowsFilter();
    if (!byGroup)
        return;
    for (const int row : repair.rekeyedRows) {
        if (isMisplaced(sourceModel()->index(row, 0, repair.parent))) {
            invalidate();
            return;
        }
    }
}

// Whether a shown row that changed its key stands out of order beside its neighbours (the rest
// of the rows being in order among themselves).
bool SumalsSortProxyModel::isMisplaced(const QModelIndex &sourceIndex) const
{
    const int column = sortColumn();
    const QModelIndex proxy = mapFromSource(sourceIndex);
    if (column < 0 || !proxy.isValid())
        return false;
    const QModelIndex proxyParent = proxy.parent();
    const bool descending = sortOrder() == Qt::DescendingOrder;
    auto sourceAt = [&](int row) { return mapToSource(index(row, column, proxyParent)); };
    auto comesBefore = [&](const QModelIndex &a, const QModelIndex &b) { return descending ? lessThan(b, a) : lessThan(a, b); };
    const QModelIndex current = sourceAt(proxy.row());
    if (proxy.row() > 0 && comesBefore(current, sourceAt(proxy.row() - 1)))
        return true;
    return proxy.row() + 1 < rowCount(proxyParent) && comesBefore(sourceAt(proxy.row() + 1), current);
}

bool SumalsSortProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // A row never sorts before itself, in either direction (the negation below would say so).
    if (left == right)
        return false;
    if (usesGroupRule()) {
        if (const std::optional<bool> byGroup = lessThanByGroup(left, right)) {
            // The base class swaps the arguments when it sorts descending; negating keeps the
            // groups and the layout inside each group the same in both directions.
            return sortOrder() == Qt::DescendingOrder ? !*byGroup : *byGroup;
        }
    }
    if (const int byValue = compareValues(left, right))
        return byValue < 0;
    // Rows of equal value keep their source order in either direction, as a sort from scratch
    // leaves them, so that a row placed after a change lands where a new sort would put it.
    return sortOrder() == Qt::DescendingOrder ? right.row() < left.row() : left.row() < right.row();
}

// Three-way comparison of the display values: negative, zero or positive.
int SumalsSortProxyModel::compareValues(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariant l = left.data();
    const QVariant r = right.data();
    const int lt = l.typeId();
    const int rt = r.typeId();
    if (lt == QMetaType::Int || rt == QMetaType::Int) {
        const int a = l.toInt();
        const int b = r.toInt();
        return (a > b) - (a < b);
    }
    if (lt == QMetaType::Double || rt == QMetaType::Double) {
        const double a = l.toDouble();
        const double b = r.toDouble();
        return (a > b) - (a < b);
    }
    if (isTextType(lt) || isTextType(rt))
        return sharedCollator().compare(l.toString(), r.toString());
    if (QSortFilterProxyModel::lessThan(left, right))
        return -1;
    return QSortFilterProxyModel::lessThan(right, left) ? 1 : 0;
}

std::optional<bool> SumalsSortProxyModel::lessThanByGroup(const QModelIndex &left, const QModelIndex &right) const
{
    const QModelIndex parent = left.parent();
    if (!sourceModel() || right.parent() != parent)
        return std::nullopt;
    Level &level = levelFor(parent);
    const std::size_t needed = std::size_t(std::max(left.row(), right.row())) + 1;
    // Never compare past what was read: the source has rows that no signal announced.
    if (level.roles.size() < needed)
        level = readLevel(parent);
    if (level.roles.size() < needed)
        return std::nullopt;
    return compareRowKeys(level.keys[std::size_t(left.row())], left.row(), level.keys[std::size_t(right.row())],
                          right.row());
}

std::optional<bool> SumalsSortProxyModel::compareRowKeys(const RowKey &left, int leftRow, const RowKey &right, int rightRow)
{
    if (left.groupRank != right.groupRank)
        return left.groupRank < right.groupRank;
    if (left.layout != right.layout)
        return left.layout < right.layout;
    if (left.layout == 2) {
        // Two items: the priority flag decides when only one carries it. When both or neither
        // do, the column decides, which keeps the comparison a strict weak ordering.
        if (left.priority != right.priority)
            return left.priority;
        return std::nullopt;
    }
    return leftRow < rightRow;
}

SumalsSortProxyModel::GroupOrder SumalsSortProxyModel::groupOrder(const QString &group, bool segmentation) const
{
    if (group == QLatin1String(ComplementaryProductsGroupName))
        return {GroupOrder::ComplementaryProducts, 0, group};
    if (segmentation && m_user && m_user->referenceManager()) {
        if (const ProductSegmentation *known = m_user->referenceManager()->productsSegmentations().find(group))
            return {GroupOrder::KnownSegmentation, known->order(), group};
    }
    return {GroupOrder::OtherGroup, 0, group};
}

bool SumalsSortProxyModel::groupBefore(const GroupOrder &a, const GroupOrder &b)
{
    // QString's operator< compares code units: "B" before "a".
    return std::tie(a.band, a.segmentationOrder, a.name) < std::tie(b.band, b.segmentationOrder, b.name);
}

int SumalsSortProxyModel::computeRowOrder(int row, GroupRow::Type type, bool isSpacer, int headerRow, int totalRow) const
{
    if (!isSpacer) {
        switch (type) {
        case GroupRow::Header:
            return 1;
        case GroupRow::Total:
            return 3;
        default:
            return 2;
        }
    }
    if (headerRow < 0)
        return totalRow >= 0 ? 4 : 0;
    if (totalRow < 0)
        return 0;
    return std::abs(row - headerRow) > std::abs(row - totalRow) ? 4 : 0;
}

bool SumalsSortProxyModel::isSpacerAfterHeader(int row, int headerRow, int totalRow) const
{
    return computeRowOrder(row, GroupRow::Spacer, true, headerRow, totalRow) == 0;
}

bool SumalsSortProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // Hide the spacer that would stand above the first group.
    const Level &level = levelFor(sourceParent);
    if (std::size_t(sourceRow) < level.roles.size() && level.isHiddenSpacer(std::size_t(sourceRow)))
        return false;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}
