#pragma once

#include "SumalsRoles.h"
#include "sumalswidgets_export.h"

#include <QHash>
#include <QList>
#include <QSortFilterProxyModel>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

class KorvoUser;
class ViewSettingsSumal;

/**
 * Sorts a report model of the module core (rows cut into groups, each with a header, items, a
 * total and spacer rows) so that sorting by a column reorders only the items of each group.
 *
 * With the table option GroupSortTableOption or GroupSortAltTableOption set on the view, groups
 * stay whole and in their own order: groups formed by product segmentation (grouping kind 30) by
 * the segmentation's order in the user's price list, other groups by name in code-unit order,
 * the complementary products always last. Inside a group the leading spacer, header, items,
 * total and trailing spacer keep their places, in either direction; items carrying the priority
 * flag come before the others. Without those options the rows are ordered by the display value
 * of the column alone (ints and doubles as numbers, texts by a numeric, case-insensitive
 * collator of the default locale).
 *
 * The spacer above the first group is hidden.
 *
 *   source (grouped view)        sorted by column 1, descending
 *     A  spacer                    A  header
 *     A  header                    A  item 7
 *     A  item 1                    A  item 1
 *     A  item 7                    A  total
 *     A  total                     A  spacer
 *     A  spacer                    B  spacer
 *     B  spacer                    B  header
 *     B  header                    B  item 3 (priority)
 *     B  item 5                    B  item 5
 *     B  item 3 (priority)         B  total
 *     B  total                     B  spacer
 *     B  spacer
 *
 * Reads, on column 0 and the sorted column: Qt::DisplayRole, RowTypeRole, GroupNameRole,
 * PriorityRole, GroupingKindRole. Serves the header roles HeaderSortOrderRole (951) and
 * HeaderIsSortedRole (952) for the section the owner reports as sorted; every other header role
 * comes from the source model.
 *
 * Defaults: no sorted section (-1), ascending, filter case-insensitive. Not supported: tree
 * models (only top-level rows are grouped).
 */
class SUMALSWIDGETS_EXPORT SumalsSortProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    SumalsSortProxyModel(KorvoUser *user, const ViewSettingsSumal *viewSettings, QObject *parent);
    explicit SumalsSortProxyModel(QObject *parent);
    ~SumalsSortProxyModel() override;

    // Stores the section reported as sorted; sorts nothing.
    void setSortedSection(int section);
    // Stores the order and sorts the sorted section at once (-1 restores the source order).
    void setSortedOrder(Qt::SortOrder order);
    int sortedSection() const;
    Qt::SortOrder sortedOrder() const;

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    void multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const override;
    // Sorts the new model at once when a section is sorted.
    void setSourceModel(QAbstractItemModel *model) override;

    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    // The group rule alone: nothing when it leaves the pair to the column rule.
    std::optional<bool> lessThanByGroup(const QModelIndex &left, const QModelIndex &right) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    // What the comparisons read of one source row, in one multiData call.
    struct RowKey
    {
        int row = -1;
        GroupRow::Type type = GroupRow::Item;
        QString group;
        bool priority = false;
        int kind = 0;
        QVariant display;
    };
    using GroupCache = QHash<QString, std::pair<int, int>>;

    RowKey readRowKey(const QModelIndex &index) const;
    std::optional<bool> lessThanByGroup(const RowKey &left, const RowKey &right) const;
    bool lessThanByValue(const RowKey &left, const RowKey &right, const QModelIndex &leftIndex,
                         const QModelIndex &rightIndex) const;
    bool usesGroupRule() const;

    bool compareGroups(const QString &a, const QString &b) const;
    std::optional<bool> compareSegments(const QString &a, const QString &b) const;
    int computeRowOrder(int row, GroupRow::Type type, bool isSpacer, int headerRow, int totalRow) const;
    bool isSpacerAfterHeader(int row, int headerRow, int totalRow) const;
    std::pair<int, int> findGroupHeaderAndTotalRows(const QString &group, const QModelIndex &parent, int rowCount) const;
    QString findFirstNonSpacerGroup(const QModelIndex &parent, int rowCount) const;
    void prepareGroupCache() const;

    KorvoUser *m_user = nullptr;
    const ViewSettingsSumal *m_viewSettings = nullptr;
    int m_sortedSection = -1;
    Qt::SortOrder m_sortedOrder = Qt::AscendingOrder;
    // Header and total row of each group among the source's top-level rows; rebuilt by sort()
    // and before the first comparison after any change of the source's rows.
    mutable std::unique_ptr<GroupCache> m_groupCache;
    mutable bool m_groupCacheStale = false;
    QList<QMetaObject::Connection> m_sourceConnections;
};
