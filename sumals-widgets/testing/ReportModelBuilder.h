#pragma once

// Builds grouped report models as the module core hands them out, for tests, the sample host
// and the benchmarks.
//
// A report model is a flat list of rows cut into groups. Every row carries, on every column,
// its row type (SumalsRoles::RowTypeRole: header, item, total, spacer), its group name
// (GroupNameRole) and its grouping kind (GroupingKindRole); items may carry the priority flag
// (PriorityRole) and any further roles. The horizontal header carries each column's id (289),
// decimals (953, when given), hidable flag (271) and editor maximum (276, when given).
//
// Three ways to describe the rows:
//
//   1. Groups in their usual layout (spacer, header, items, total, spacer):
//        ReportGroup a{"A", {item({"a", 1}), item({"b", 7}, true)}};   // 2nd item has priority
//        auto model = makeReportModel(QList<ReportGroup>{a, b});
//
//   2. Rows one by one (for odd layouts):
//        ReportRow{GroupRow::Spacer, "A"}, ReportRow{GroupRow::Header, "A", {"A"}}, ...
//
//   3. The short text form that rowOrder() prints, one token per row, separated by blanks:
//        rowsFromText("A3 A0 A1:7 A1:1* A2 A3 B3 B0 B1:5 B2 B3")
//      token = <group><type>[:<value>][*]
//        group  the group name (letters, digits and '_', not ending in a digit; may be empty)
//        type   0 header, 1 item, 2 total, 3 spacer
//        value  the display value of column 1: an int, else a double, else a text
//        *      the item's priority flag
//      Column 0 holds the token's <group><type> as its display text.
//
// rowOrder(model) reads any model (a proxy too) back in that text form, so a test compares
// whole row orders: QCOMPARE(rowOrder(&proxy), "A3 A0 A1:1* A1:7 A2 A3").
//
// makeReportModel gives a ReportModel (a QStandardItemModel): change it with its own calls
// (setData, removeRows, moveRows, insertReportRows), or replace all its rows in one reset
// (resetRows). Rows may also stand under a parent row: insertReportRows and rowOrder take one.

#include "SumalsRoles.h"

#include <QHash>
#include <QStandardItemModel>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QAbstractItemModel;

namespace SumalsTest {

struct ReportColumn
{
    QString id;                 // header role 289
    QString title;              // header display text
    int decimals = -1;          // header role 953; -1 leaves the role absent
    bool hidable = true;        // header role 271
    double editorMaximum = 0.0; // header role 276; 0 leaves the role absent
};

struct ReportRow
{
    GroupRow::Type type = GroupRow::Item;
    QString group;
    QVariantList values;        // display values from column 0 on; missing ones stay empty
    bool priority = false;      // PriorityRole
    int groupingKind = 0;       // GroupingKindRole (30: product segmentation)
    QHash<int, QVariant> roles; // further roles, set on every column
};

// An item row of a group; the group name and kind are filled in by ReportGroup::rows().
ReportRow item(const QVariantList &values, bool priority = false);

struct ReportGroup
{
    QString name;
    QList<ReportRow> items;
    int groupingKind = 0;
    int spacersBefore = 1;
    bool hasHeader = true;
    bool hasTotal = true;
    int spacersAfter = 1;
    QVariantList headerValues; // default: the group name in column 0
    QVariantList totalValues;  // default: "Total" in column 0

    // The group's rows in their layout order.
    QList<ReportRow> rows() const;
};

// Column 0 "label" (the row's label), column 1 "value".
QList<ReportColumn> defaultColumns();

// A QStandardItemModel that can also be refilled in one reset.
//
// As the module core's models do, display texts that are translation keys (column titles and
// cells beginning "IDS_", such as the complementary products' group) are translated when they
// are read, in the context ReportModel::TranslationContext; without a translation they read as
// the key. Only the display role is translated: the group name (GroupNameRole) and the brand
// (BrandRole) stay keys for the rules that compare them.
class ReportModel : public QStandardItemModel
{
    Q_OBJECT
public:
    static constexpr char TranslationContext[] = "SumalsTreeModel";

    using QStandardItemModel::QStandardItemModel;

    // Replaces every row and the header in one reset: observers see modelAboutToBeReset and
    // modelReset only.
    void resetRows(const QList<ReportRow> &rows, const QList<ReportColumn> &columns = defaultColumns());

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Moves rows among the rows of one parent in one rowsMoved; rows under the moved rows are
    // not supported.
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count, const QModelIndex &destinationParent,
                  int destinationChild) override;
};

std::unique_ptr<ReportModel> makeReportModel(const QList<ReportRow> &rows,
                                             const QList<ReportColumn> &columns = defaultColumns());
std::unique_ptr<ReportModel> makeReportModel(const QList<ReportGroup> &groups,
                                             const QList<ReportColumn> &columns = defaultColumns());
std::unique_ptr<ReportModel> makeReportModel(const QString &rowsText,
                                             const QList<ReportColumn> &columns = defaultColumns());

// Inserts rows at position row of a model made by makeReportModel, under parent (one
// rowsInserted per row).
void insertReportRows(QStandardItemModel *model, int row, const QList<ReportRow> &rows,
                      const QModelIndex &parent = QModelIndex());
// Sets one role on every column of a row under parent and signals it once for the whole row
// (one dataChanged over every column), as the module core's models do.
void changeReportRow(QStandardItemModel *model, int row, int role, const QVariant &value,
                     const QModelIndex &parent = QModelIndex());
// Same as model->resetRows(rows, columns).
void refillReportModel(ReportModel *model, const QList<ReportRow> &rows,
                       const QList<ReportColumn> &columns = defaultColumns());

// Parses the text form above. groupingKinds gives the kind of the rows of a group by name.
// A malformed token stops the test run with a message naming it (qFatal).
QList<ReportRow> rowsFromText(const QString &text, const QHash<QString, int> &groupingKinds = {});

// The rows of model under parent (the top-level rows by default) in the text form: the value is
// read from valueColumn (item rows only), "*" marks the priority flag; shortNames replaces long
// group names in the output.
QString rowOrder(const QAbstractItemModel *model, int valueColumn = 1,
                 const QHash<QString, QString> &shortNames = {}, const QModelIndex &parent = QModelIndex());

} // namespace SumalsTest
