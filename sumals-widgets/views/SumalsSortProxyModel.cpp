#include "SumalsSortProxyModel.h"

#include "KorvoUser.h"
#include "ProductSegmentation.h"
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
    // Read again at the first comparison: the user's segmentations may have changed since.
    dropSourceKeys();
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
    // Connected before the base class connects its own handlers, so that what was read is
    // dropped before the base class places the changed rows.
    if (model) {
        auto drop = [this] { dropSourceKeys(); };
        m_sourceConnections = {
            connect(model, &QAbstractItemModel::dataChanged, this, drop),
            connect(model, &QAbstractItemModel::modelReset, this, drop),
            connect(model, &QAbstractItemModel::layoutChanged, this, drop),
            connect(model, &QAbstractItemModel::rowsInserted, this, drop),
            connect(model, &QAbstractItemModel::rowsRemoved, this, drop),
            connect(model, &QAbstractItemModel::rowsMoved, this, drop),
            connect(model, &QAbstractItemModel::columnsInserted, this, drop),
            connect(model, &QAbstractItemModel::columnsRemoved, this, drop),
            connect(model, &QAbstractItemModel::columnsMoved, this, drop),
        };
    }
    dropSourceKeys();
    QSortFilterProxyModel::setSourceModel(model);
    if (m_sortedSection != -1)
        sort(m_sortedSection, m_sortedOrder);
}

bool SumalsSortProxyModel::usesGroupRule() const
{
    return m_viewSettings
        && (m_viewSettings->tableOptions() & (SumalsRoles::GroupSortTableOption | SumalsRoles::GroupSortAltTableOption));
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

const SumalsSortProxyModel::SourceKeys &SumalsSortProxyModel::sourceKeys() const
{
    if (!m_sourceKeys)
        m_sourceKeys = readSourceKeys();
    return *m_sourceKeys;
}

void SumalsSortProxyModel::dropSourceKeys()
{
    m_sourceKeys.reset();
}

// One pass over the top-level rows gathers each group's header, total and kind; the groups are
// then ranked once, so that a comparison costs two look-ups by row.
std::unique_ptr<SumalsSortProxyModel::SourceKeys> SumalsSortProxyModel::readSourceKeys() const
{
    auto keys = std::make_unique<SourceKeys>();
    const QAbstractItemModel *model = sourceModel();
    const std::size_t rowCount = model ? std::size_t(model->rowCount()) : 0;
    std::vector<GroupRow::Type> types(rowCount);
    std::vector<int> groupOfRow(rowCount);
    keys->rows.resize(rowCount);
    for (std::size_t r = 0; r < rowCount; ++r) {
        const RowRoles row = readRowRoles(model->index(int(r), 0));
        auto it = keys->groupIndex.constFind(row.group);
        if (it == keys->groupIndex.cend()) {
            it = keys->groupIndex.insert(row.group, int(keys->groups.size()));
            keys->groups.emplace_back();
        }
        GroupEntry &entry = keys->groups[std::size_t(*it)];
        if (row.type == GroupRow::Header)
            entry.headerRow = int(r);
        else if (row.type == GroupRow::Total)
            entry.totalRow = int(r);
        if (row.kind == SumalsRoles::ProductSegmentationGrouping)
            entry.segmentation = true;
        types[r] = row.type;
        groupOfRow[r] = *it;
        keys->rows[r].priority = row.priority;
    }

    std::vector<std::pair<GroupOrder, int>> ranked;
    ranked.reserve(keys->groups.size());
    for (auto it = keys->groupIndex.cbegin(); it != keys->groupIndex.cend(); ++it)
        ranked.emplace_back(groupOrder(it.key(), keys->groups[std::size_t(*it)].segmentation), *it);
    std::sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return groupBefore(a.first, b.first); });
    for (std::size_t i = 0; i < ranked.size(); ++i)
        keys->groups[std::size_t(ranked[i].second)].rank = int(i);

    for (std::size_t r = 0; r < rowCount; ++r) {
        const GroupEntry &entry = keys->groups[std::size_t(groupOfRow[r])];
        RowKey &key = keys->rows[r];
        key.groupRank = entry.rank;
        key.layout = computeRowOrder(int(r), types[r], types[r] == GroupRow::Spacer, entry.headerRow, entry.totalRow);
    }
    return keys;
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
    return lessThanByValue(left, right);
}

bool SumalsSortProxyModel::lessThanByValue(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariant l = left.data();
    const QVariant r = right.data();
    const int lt = l.typeId();
    const int rt = r.typeId();
    if (lt == QMetaType::Int || rt == QMetaType::Int)
        return l.toInt() < r.toInt();
    if (lt == QMetaType::Double || rt == QMetaType::Double)
        return l.toDouble() < r.toDouble();
    if (isTextType(lt) || isTextType(rt))
        return sharedCollator().compare(l.toString(), r.toString()) < 0;
    return QSortFilterProxyModel::lessThan(left, right);
}

std::optional<bool> SumalsSortProxyModel::lessThanByGroup(const QModelIndex &left, const QModelIndex &right) const
{
    if (left.parent().isValid() || right.parent().isValid())
        return lessThanByGroupUnderParent(left, right);
    // Every change of the source's rows dropped what was read, so both rows were read.
    const SourceKeys &keys = sourceKeys();
    return compareRowKeys(keys.rows[std::size_t(left.row())], left.row(), keys.rows[std::size_t(right.row())], right.row());
}

// Rows under a parent are not in the pass over the top-level rows: their roles are read at each
// comparison, and their groups meet the entries that the top-level rows left.
std::optional<bool> SumalsSortProxyModel::lessThanByGroupUnderParent(const QModelIndex &left, const QModelIndex &right) const
{
    const SourceKeys &keys = sourceKeys();
    const RowRoles l = readRowRoles(left.siblingAtColumn(0));
    const RowRoles r = readRowRoles(right.siblingAtColumn(0));
    // A group that no top-level row names has neither header nor total, and its row's kind.
    auto entryOf = [&keys](const RowRoles &row) {
        const auto it = keys.groupIndex.constFind(row.group);
        return it != keys.groupIndex.cend() ? keys.groups[std::size_t(*it)]
                                            : GroupEntry{-1, -1, row.kind == SumalsRoles::ProductSegmentationGrouping};
    };
    const GroupEntry el = entryOf(l);
    const GroupEntry er = entryOf(r);
    const GroupOrder ol = groupOrder(l.group, el.segmentation);
    const GroupOrder or_ = groupOrder(r.group, er.segmentation);
    const RowKey kl{groupBefore(or_, ol) ? 1 : 0,
                    computeRowOrder(left.row(), l.type, l.type == GroupRow::Spacer, el.headerRow, el.totalRow), l.priority};
    const RowKey kr{groupBefore(ol, or_) ? 1 : 0,
                    computeRowOrder(right.row(), r.type, r.type == GroupRow::Spacer, er.headerRow, er.totalRow), r.priority};
    return compareRowKeys(kl, left.row(), kr, right.row());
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
