#include "SumalsSortProxyModel.h"

#include "KorvoUser.h"
#include "ProductSegmentation.h"
#include "QStringWithArgsDeferedTranslation.h"
#include "UserReferenceManager.h"
#include "ViewSettingsSumal.h"

#include <QCollator>
#include <QLocale>

#include <array>
#include <cstdlib>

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
}

SumalsSortProxyModel::SumalsSortProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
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
    if (sourceModel())
        prepareGroupCache();
    QSortFilterProxyModel::sort(column, order);
}

void SumalsSortProxyModel::multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const
{
    if (sourceModel())
        sourceModel()->multiData(mapToSource(index), roleDataSpan);
}

void SumalsSortProxyModel::setSourceModel(QAbstractItemModel *model)
{
    for (const QMetaObject::Connection &c : std::as_const(m_sourceConnections))
        disconnect(c);
    m_sourceConnections.clear();
    // Connected before the base class connects its own handlers, so that the cache is marked
    // stale before the base class places the changed rows.
    if (model) {
        auto stale = [this] { m_groupCacheStale = true; };
        m_sourceConnections = {
            connect(model, &QAbstractItemModel::modelReset, this, stale),
            connect(model, &QAbstractItemModel::rowsInserted, this, stale),
            connect(model, &QAbstractItemModel::rowsRemoved, this, stale),
            connect(model, &QAbstractItemModel::rowsMoved, this, stale),
            connect(model, &QAbstractItemModel::layoutChanged, this, stale),
        };
    }
    m_groupCacheStale = true;
    QSortFilterProxyModel::setSourceModel(model);
    if (m_sortedSection != -1)
        sort(m_sortedSection, m_sortedOrder);
}

bool SumalsSortProxyModel::usesGroupRule() const
{
    return m_viewSettings
        && (m_viewSettings->tableOptions() & (SumalsRoles::GroupSortTableOption | SumalsRoles::GroupSortAltTableOption));
}

SumalsSortProxyModel::RowKey SumalsSortProxyModel::readRowKey(const QModelIndex &index) const
{
    std::array<QModelRoleData, 5> roles = {
        QModelRoleData(Qt::DisplayRole),
        QModelRoleData(SumalsRoles::RowTypeRole),
        QModelRoleData(SumalsRoles::GroupNameRole),
        QModelRoleData(SumalsRoles::PriorityRole),
        QModelRoleData(SumalsRoles::GroupingKindRole),
    };
    index.model()->multiData(index, roles);
    RowKey key;
    key.row = index.row();
    key.display = std::move(roles[0].data());
    key.type = GroupRow::Type(roles[1].data().toInt());
    key.group = roles[2].data().toString();
    key.priority = roles[3].data().toBool();
    key.kind = roles[4].data().toInt();
    return key;
}

bool SumalsSortProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // A row never sorts before itself, in either direction (the negation below would say so).
    if (left == right)
        return false;
    const RowKey l = readRowKey(left);
    const RowKey r = readRowKey(right);
    if (usesGroupRule()) {
        if (const std::optional<bool> byGroup = lessThanByGroup(l, r)) {
            // The base class swaps the arguments when it sorts descending; negating keeps the
            // groups and the layout inside each group the same in both directions.
            return sortOrder() == Qt::DescendingOrder ? !*byGroup : *byGroup;
        }
    }
    return lessThanByValue(l, r, left, right);
}

bool SumalsSortProxyModel::lessThanByValue(const RowKey &left, const RowKey &right, const QModelIndex &leftIndex,
                                           const QModelIndex &rightIndex) const
{
    const QVariant &l = left.display;
    const QVariant &r = right.display;
    const int lt = l.typeId();
    const int rt = r.typeId();
    if (lt == QMetaType::Int || rt == QMetaType::Int)
        return l.toInt() < r.toInt();
    if (lt == QMetaType::Double || rt == QMetaType::Double)
        return l.toDouble() < r.toDouble();
    if (isTextType(lt) || isTextType(rt))
        return sharedCollator().compare(l.toString(), r.toString()) < 0;
    return QSortFilterProxyModel::lessThan(leftIndex, rightIndex);
}

std::optional<bool> SumalsSortProxyModel::lessThanByGroup(const QModelIndex &left, const QModelIndex &right) const
{
    return lessThanByGroup(readRowKey(left), readRowKey(right));
}

std::optional<bool> SumalsSortProxyModel::lessThanByGroup(const RowKey &left, const RowKey &right) const
{
    // Segment order is asked only when both rows belong to segmentation groups: asking it on
    // the left row's kind alone would let a pair and its mirror both come out "less".
    if (left.kind == SumalsRoles::ProductSegmentationGrouping && right.kind == SumalsRoles::ProductSegmentationGrouping) {
        if (const std::optional<bool> bySegment = compareSegments(left.group, right.group))
            return bySegment;
    }
    if (left.group != right.group)
        return compareGroups(left.group, right.group);

    int headerRow = -1;
    int totalRow = -1;
    // Only spacers need the group's header and total rows.
    if (left.type == GroupRow::Spacer || right.type == GroupRow::Spacer) {
        if (m_groupCacheStale || !m_groupCache)
            prepareGroupCache();
        const auto it = m_groupCache->constFind(left.group);
        if (it != m_groupCache->cend())
            std::tie(headerRow, totalRow) = *it;
    }
    const int orderLeft = computeRowOrder(left.row, left.type, left.type == GroupRow::Spacer, headerRow, totalRow);
    const int orderRight = computeRowOrder(right.row, right.type, right.type == GroupRow::Spacer, headerRow, totalRow);
    if (orderLeft != orderRight)
        return orderLeft < orderRight;
    if (orderLeft == 2) {
        // Two items: the priority flag decides when only one carries it. When both or neither
        // do, the column decides, which keeps the comparison a strict weak ordering.
        if (left.priority != right.priority)
            return left.priority;
        return std::nullopt;
    }
    return left.row < right.row;
}

bool SumalsSortProxyModel::compareGroups(const QString &a, const QString &b) const
{
    if (a == QLatin1String(ComplementaryProductsGroupName))
        return false;
    if (b == QLatin1String(ComplementaryProductsGroupName))
        return true;
    return a < b;
}

std::optional<bool> SumalsSortProxyModel::compareSegments(const QString &a, const QString &b) const
{
    if (!m_user || !m_user->referenceManager())
        return std::nullopt;
    const ProductSegmentations &segmentations = m_user->referenceManager()->productsSegmentations();
    const int positionA = segmentations.indexOf(segmentations.find(a));
    const int positionB = segmentations.indexOf(segmentations.find(b));
    if (positionA == -1 || positionB == -1)
        return std::nullopt;
    const int orderA = segmentations.at(positionA)->order();
    const int orderB = segmentations.at(positionB)->order();
    if (orderA == orderB)
        return std::nullopt;
    return orderA < orderB;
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

std::pair<int, int> SumalsSortProxyModel::findGroupHeaderAndTotalRows(const QString &group, const QModelIndex &parent,
                                                                      int rowCount) const
{
    std::pair<int, int> rows{-1, -1};
    const QAbstractItemModel *model = sourceModel();
    for (int r = 0; r < rowCount; ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        if (index.data(SumalsRoles::GroupNameRole).toString() != group)
            continue;
        const int type = index.data(SumalsRoles::RowTypeRole).toInt();
        if (type == GroupRow::Header)
            rows.first = r;
        else if (type == GroupRow::Total)
            rows.second = r;
    }
    return rows;
}

QString SumalsSortProxyModel::findFirstNonSpacerGroup(const QModelIndex &parent, int rowCount) const
{
    const QAbstractItemModel *model = sourceModel();
    for (int r = 0; r < rowCount; ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        if (index.data(SumalsRoles::RowTypeRole).toInt() != GroupRow::Spacer)
            return index.data(SumalsRoles::GroupNameRole).toString();
    }
    return {};
}

void SumalsSortProxyModel::prepareGroupCache() const
{
    auto cache = std::make_unique<GroupCache>();
    const QAbstractItemModel *model = sourceModel();
    const int rowCount = model ? model->rowCount() : 0;
    for (int r = 0; r < rowCount; ++r) {
        const QModelIndex index = model->index(r, 0);
        const QString group = index.data(SumalsRoles::GroupNameRole).toString();
        const int type = index.data(SumalsRoles::RowTypeRole).toInt();
        auto entry = cache->find(group);
        if (entry == cache->end())
            entry = cache->insert(group, {-1, -1});
        if (type == GroupRow::Header)
            entry->first = r;
        else if (type == GroupRow::Total)
            entry->second = r;
    }
    m_groupCache = std::move(cache);
    m_groupCacheStale = false;
}

bool SumalsSortProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (index.data(SumalsRoles::RowTypeRole).toInt() != GroupRow::Spacer)
        return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);

    // Hide the spacer that would stand above the first group. The first group is looked up
    // first: it stops at the first non-spacer row, while the header and total need a full scan.
    const int rowCount = sourceModel()->rowCount(sourceParent);
    const QString group = index.data(SumalsRoles::GroupNameRole).toString();
    if (findFirstNonSpacerGroup(sourceParent, rowCount) == group) {
        const auto [headerRow, totalRow] = findGroupHeaderAndTotalRows(group, sourceParent, rowCount);
        if (isSpacerAfterHeader(sourceRow, headerRow, totalRow))
            return false;
    }
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}
