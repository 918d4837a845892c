#pragma once

#include "SumalsRoles.h"
#include "sumalswidgets_export.h"

#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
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
 * Reads RowTypeRole, GroupNameRole, PriorityRole and GroupingKindRole on column 0 of every row
 * once, when the rows under a parent are first compared or filtered, and afterwards only of the
 * rows that the source reports changed or inserted; at each comparison that the group rule
 * leaves open: Qt::DisplayRole of the sorted column. Rows under a parent follow the same rules
 * among themselves (their groups, headers, totals and spacers are those under that parent).
 * After any change of the source the rows read as a fresh sort of the changed source: an item
 * whose value or priority changed moves alone, while a change that moves other rows (a group's
 * kind, name, header, total or spacers, or which group comes first) sorts and filters the rows
 * again. Items that compare equal keep their source order, in both directions. The user's
 * segmentations and the view's table options are not signalled: `sort` reads them again.
 * Serves the header roles HeaderSortOrderRole (951) and HeaderIsSortedRole (952) for the
 * section the owner reports as sorted; every other header role comes from the source model.
 *
 * Defaults: no sorted section (-1), ascending, filter case-insensitive.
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

        bool operator==(const RowRoles &other) const = default;
    };
    // What the group rule compares of one row.
    struct RowKey
    {
        int groupRank = 0; // place of the row's group in the order of groups
        int layout = 0;    // computeRowOrder's place of the row inside its group
        bool priority = false;

        bool operator==(const RowKey &other) const = default;
    };
    struct GroupEntry
    {
        QString name;
        int headerRow = -1;
        int totalRow = -1;
        int segmentationRows = 0; // rows that carry the product-segmentation kind
        int rank = -1;
    };
    // The rows under one parent as the group rule and the spacer filter read them, kept in step
    // with the source's signals.
    struct Level
    {
        std::vector<RowRoles> roles; // by source row
        std::vector<int> groupOfRow; // into groups
        std::vector<RowKey> keys;    // by source row
        QHash<QString, int> groupIndex;
        std::vector<GroupEntry> groups;
        int firstGroup = -1;          // group of the first row that is not a spacer
        bool changeAnnounced = false; // rows are about to be inserted or removed

        bool isHiddenSpacer(std::size_t row) const;
    };
    // The shape of a level before a change: what the kept rows must still read after it for
    // the base class's own placing of the changed rows to be enough.
    struct LevelShape
    {
        std::vector<RowKey> keys;
        std::vector<bool> hidden;
    };
    // What the current change of the source needs once the base class has placed its rows.
    struct PendingRepair
    {
        bool everything = false; // the rows may all read otherwise
        bool sortAgain = false;
        bool filterAgain = false;
        QPersistentModelIndex parent;  // of the rows below
        std::vector<int> rekeyedRows; // changed rows whose key changed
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
    Level &levelFor(const QModelIndex &parent) const;
    Level *builtLevel(const QModelIndex &parent) const;
    Level readLevel(const QModelIndex &parent) const;
    void readAgainAndRepairAll(Level &level, const QModelIndex &parent);
    void deriveLevel(Level &level) const;
    bool rankGroups(Level &level) const;
    static LevelShape shapeOf(const Level &level);
    // Whether the kept rows (before: old row, after: its new row, or -1 when changed or gone)
    // still compare and filter as before.
    static void compareShapes(const LevelShape &before, const Level &after, const std::vector<int> &newRowOf,
                              PendingRepair &repair);
    void dropLevels();
    void dropRemovedParents();
    bool refreshOutsideState();
    void readOutsideStateBeforeSorting();
    bool sortsByGroup() const;
    bool isMisplaced(const QModelIndex &sourceIndex) const;

    void onRowsAboutToChange(const QModelIndex &parent);
    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsRemoved(const QModelIndex &parent, int first, int last);
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);
    void onColumnsChanged();
    void repairAfterChange();

    static std::optional<bool> compareRowKeys(const RowKey &left, int leftRow, const RowKey &right, int rightRow);
    int compareValues(const QModelIndex &left, const QModelIndex &right) const;
    bool usesGroupRule() const;

    GroupOrder groupOrder(const QString &group, bool segmentation) const;
    static bool groupBefore(const GroupOrder &a, const GroupOrder &b);
    int computeRowOrder(int row, GroupRow::Type type, bool isSpacer, int headerRow, int totalRow) const;
    bool isSpacerAfterHeader(int row, int headerRow, int totalRow) const;

    KorvoUser *m_user = nullptr;
    const ViewSettingsSumal *m_viewSettings = nullptr;
    int m_sortedSection = -1;
    Qt::SortOrder m_sortedOrder = Qt::AscendingOrder;
    // Null until the top-level rows are first compared or filtered.
    mutable std::unique_ptr<Level> m_topLevel;
    // The levels of rows under a parent, found by their parent; the last one found is kept at
    // hand, since a sort compares the rows of one parent in turn.
    mutable std::vector<std::pair<QPersistentModelIndex, std::unique_ptr<Level>>> m_childLevels;
    mutable Level *m_lastChildLevel = nullptr;
    mutable QPersistentModelIndex m_lastChildParent;
    // The user's segmentations and the group option as the ranks last read them.
    std::vector<std::pair<QString, int>> m_segmentationsSeen;
    bool m_groupRuleSeen = false;
    PendingRepair m_repair;
    QList<QMetaObject::Connection> m_sourceConnections;
};
