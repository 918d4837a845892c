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
#include <vector>

class KorvoUser;
class ViewSettingsSumal;

/**
 * Sorts a report model of the module core (rows cut into groups, each with a header, items, a
 * total and spacer rows) so that sorting by a column reorders only the items of each group.
 *
 * With the table option GroupSortTableOption or GroupSortAltTableOption set on the view, groups
 * stay whole and in one order of their own: first the product-segmentation groups whose
 * segmentation the user's price list knows, by the segmentation's order, then by name; then
 * every other group by name; the complementary products always last. A group is a
 * product-segmentation group when any of its rows carries grouping kind 30; names compare in
 * code-unit order. Inside a group the leading spacer, header, items, total and trailing spacer
 * keep their places, in either direction; items carrying the priority flag come before the
 * others. Without those options the rows are ordered by the display value of the column alone
 * (ints and doubles as numbers, texts by a numeric, case-insensitive collator of the default
 * locale).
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
 * Reads, once per sort, on column 0 of every top-level row (of a row under a parent: at each
 * comparison): RowTypeRole, GroupNameRole, PriorityRole, GroupingKindRole; at each comparison
 * that the group rule leaves open: Qt::DisplayRole of the sorted column. What was read is
 * dropped at every sort and at every change of the source (data, layout, rows, columns, reset,
 * another source). Serves the header roles HeaderSortOrderRole (951) and HeaderIsSortedRole
 * (952) for the section the owner reports as sorted; every other header role comes from the
 * source model.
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
    // The roles the group rule reads of one source row.
    struct RowRoles
    {
        QString group;
        GroupRow::Type type = GroupRow::Item;
        int kind = 0;
        bool priority = false;
    };
    // What the group rule compares of one row.
    struct RowKey
    {
        int groupRank = 0; // place of the row's group in the order of groups
        int layout = 0;    // computeRowOrder's place of the row inside its group
        bool priority = false;
    };
    struct GroupEntry
    {
        int headerRow = -1;
        int totalRow = -1;
        bool segmentation = false; // one of its rows carries the product-segmentation kind
        int rank = 0;
    };
    // What one pass over the source's top-level rows read.
    struct SourceKeys
    {
        QHash<QString, int> groupIndex; // into groups
        std::vector<GroupEntry> groups;
        std::vector<RowKey> rows; // by source row
    };
    // A group's place among the groups, compared member by member.
    struct GroupOrder
    {
        enum Band { KnownSegmentation, OtherGroup, ComplementaryProducts };
        Band band = OtherGroup;
        int segmentationOrder = 0;
        QString name;
    };

    RowRoles readRowRoles(const QModelIndex &index) const;
    const SourceKeys &sourceKeys() const;
    std::unique_ptr<SourceKeys> readSourceKeys() const;
    void dropSourceKeys();
    std::optional<bool> lessThanByGroupUnderParent(const QModelIndex &left, const QModelIndex &right) const;
    static std::optional<bool> compareRowKeys(const RowKey &left, int leftRow, const RowKey &right, int rightRow);
    bool lessThanByValue(const QModelIndex &left, const QModelIndex &right) const;
    bool usesGroupRule() const;

    GroupOrder groupOrder(const QString &group, bool segmentation) const;
    static bool groupBefore(const GroupOrder &a, const GroupOrder &b);
    int computeRowOrder(int row, GroupRow::Type type, bool isSpacer, int headerRow, int totalRow) const;
    bool isSpacerAfterHeader(int row, int headerRow, int totalRow) const;
    std::pair<int, int> findGroupHeaderAndTotalRows(const QString &group, const QModelIndex &parent, int rowCount) const;
    QString findFirstNonSpacerGroup(const QModelIndex &parent, int rowCount) const;

    KorvoUser *m_user = nullptr;
    const ViewSettingsSumal *m_viewSettings = nullptr;
    int m_sortedSection = -1;
    Qt::SortOrder m_sortedOrder = Qt::AscendingOrder;
    // Null until the first comparison after a sort or a change of the source.
    mutable std::unique_ptr<SourceKeys> m_sourceKeys;
    QList<QMetaObject::Connection> m_sourceConnections;
};
