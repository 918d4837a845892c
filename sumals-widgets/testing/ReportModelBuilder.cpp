/*
 * Turns descriptions of rows into a filled ReportModel and reads a model's rows back as text.
 * Groups are flattened to rows and text is parsed to rows, so the makeReportModel() overloads all
 * end in the one that takes rows. That one writes the header first, because the header's columns
 * decide how many cells a row gets. changeReportRow(), moveRows() and resetRows() block the
 * signals of their single edits and announce one change for the whole step. Translation keys are
 * stored as they are and translated only when read.
 */
#include "ReportModelBuilder.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStringList>

namespace SumalsTest {

namespace {

// An int is tried before a double because a whole number would pass as a double too: "7" becomes
// the int 7, "2.5" fails toInt() and becomes a double, "x" stays a text. An empty text fails both
// and stays an empty but valid value.
QVariant parseValue(const QString &text)
{
    bool ok = false;
    const int i = text.toInt(&ok);
    if (ok)
        return i;
    const double d = text.toDouble(&ok);
    if (ok)
        return d;
    return text;
}

void setHeader(QStandardItemModel *model, const QList<ReportColumn> &columns)
{
    // setHeaderData() refuses a section beyond the column count, so the columns must exist before
    // their roles are set.
    model->setColumnCount(int(columns.size()));
    for (int c = 0; c < columns.size(); ++c) {
        const ReportColumn &col = columns.at(c);
        model->setHeaderData(c, Qt::Horizontal, col.title, Qt::DisplayRole);
        model->setHeaderData(c, Qt::Horizontal, col.id, SumalsRoles::HeaderColumnIdRole);
        model->setHeaderData(c, Qt::Horizontal, col.hidable, SumalsRoles::HeaderHidableRole);
        if (col.decimals >= 0)
            model->setHeaderData(c, Qt::Horizontal, col.decimals, SumalsRoles::HeaderDecimalsRole);
        if (col.editorMaximum > 0.0)
            model->setHeaderData(c, Qt::Horizontal, col.editorMaximum, SumalsRoles::HeaderEditorMaximumRole);
    }
}

// Makes one new item per model column, whatever the length of row.values: surplus values are
// dropped, and missing or invalid ones leave the display text unset, while the roles still go on
// every cell. The caller takes over the items; insertReportRows() hands them to the model.
QList<QStandardItem *> makeItems(const ReportRow &row, int columnCount)
{
    QList<QStandardItem *> items;
    for (int c = 0; c < columnCount; ++c) {
        auto *cell = new QStandardItem;
        if (c < row.values.size() && row.values.at(c).isValid())
            cell->setData(row.values.at(c), Qt::DisplayRole);
        cell->setData(int(row.type), SumalsRoles::RowTypeRole);
        cell->setData(row.group, SumalsRoles::GroupNameRole);
        cell->setData(row.groupingKind, SumalsRoles::GroupingKindRole);
        if (row.type == GroupRow::Item)
            cell->setData(row.priority, SumalsRoles::PriorityRole);
        // Further roles come last, so an entry for a role already set above replaces it.
        for (auto it = row.roles.cbegin(); it != row.roles.cend(); ++it)
            cell->setData(it.value(), it.key());
        items.append(cell);
    }
    return items;
}

} // namespace

ReportRow item(const QVariantList &values, bool priority)
{
    ReportRow row;
    row.type = GroupRow::Item;
    row.values = values;
    row.priority = priority;
    return row;
}

QList<ReportRow> ReportGroup::rows() const
{
    auto row = [this](GroupRow::Type type, const QVariantList &values) {
        ReportRow r;
        r.type = type;
        r.group = name;
        r.values = values;
        r.groupingKind = groupingKind;
        return r;
    };
    QList<ReportRow> result;
    for (int i = 0; i < spacersBefore; ++i)
        result.append(row(GroupRow::Spacer, {}));
    if (hasHeader)
        result.append(row(GroupRow::Header, headerValues.isEmpty() ? QVariantList{name} : headerValues));
    // Each item is copied, so the group's own items stay unchanged; type, name and kind are
    // overwritten whatever the item held. Group A with two items and default settings gives A3 A0
    // A1 A1 A2 A3.
    for (ReportRow r : items) {
        r.type = GroupRow::Item;
        r.group = name;
        r.groupingKind = groupingKind;
        result.append(r);
    }
    if (hasTotal)
        result.append(row(GroupRow::Total, totalValues.isEmpty() ? QVariantList{QStringLiteral("Total")} : totalValues));
    for (int i = 0; i < spacersAfter; ++i)
        result.append(row(GroupRow::Spacer, {}));
    return result;
}

QList<ReportColumn> defaultColumns()
{
    return {
        {QStringLiteral("label"), QStringLiteral("Label")},
        {QStringLiteral("value"), QStringLiteral("Value")},
    };
}

std::unique_ptr<ReportModel> makeReportModel(const QList<ReportRow> &rows, const QList<ReportColumn> &columns)
{
    auto model = std::make_unique<ReportModel>();
    setHeader(model.get(), columns);
    insertReportRows(model.get(), 0, rows);
    return model;
}

std::unique_ptr<ReportModel> makeReportModel(const QList<ReportGroup> &groups, const QList<ReportColumn> &columns)
{
    QList<ReportRow> rows;
    for (const ReportGroup &g : groups)
        rows += g.rows();
    return makeReportModel(rows, columns);
}

std::unique_ptr<ReportModel> makeReportModel(const QString &rowsText, const QList<ReportColumn> &columns)
{
    return makeReportModel(rowsFromText(rowsText), columns);
}

void insertReportRows(QStandardItemModel *model, int row, const QList<ReportRow> &rows, const QModelIndex &parent)
{
    QStandardItem *under = parent.isValid() ? model->itemFromIndex(parent) : model->invisibleRootItem();
    // row advances with each insertion, so the rows keep their order: two rows inserted at 0 land
    // at 0 and 1. Rows under a parent get as many cells as the model has top-level columns.
    for (const ReportRow &r : rows)
        under->insertRow(row++, makeItems(r, model->columnCount()));
}

void changeReportRow(QStandardItemModel *model, int row, int role, const QVariant &value, const QModelIndex &parent)
{
    {
        // Without the blocker each setData() would send its own dataChanged. It must go out of
        // scope before the signal below, which would otherwise be blocked too.
        const QSignalBlocker quiet(model);
        for (int c = 0; c < model->columnCount(parent); ++c)
            model->setData(model->index(row, c, parent), value, role);
    }
    Q_EMIT model->dataChanged(model->index(row, 0, parent), model->index(row, model->columnCount(parent) - 1, parent));
}

namespace {

// A display text that is a translation key, translated; any other value as it is.
QVariant translatedDisplay(QVariant value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text.startsWith(QLatin1String("IDS_")))
            return QCoreApplication::translate(ReportModel::TranslationContext, text.toUtf8().constData());
    }
    return value;
}

} // namespace

QVariant ReportModel::data(const QModelIndex &index, int role) const
{
    const QVariant value = QStandardItemModel::data(index, role);
    return role == Qt::DisplayRole ? translatedDisplay(value) : value;
}

void ReportModel::multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const
{
    // The base reads the item directly and not through data(), so the display entry has to be
    // translated here as well.
    QStandardItemModel::multiData(index, roleDataSpan);
    for (QModelRoleData &roleData : roleDataSpan) {
        if (roleData.role() == Qt::DisplayRole)
            roleData.setData(translatedDisplay(roleData.data()));
    }
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QVariant value = QStandardItemModel::headerData(section, orientation, role);
    return role == Qt::DisplayRole ? translatedDisplay(value) : value;
}

bool ReportModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count, const QModelIndex &destinationParent,
                           int destinationChild)
{
    // beginMoveRows() rejects a target inside the moved block or at its edges. The other tests
    // stand before it because endMoveRows() has to follow once it succeeds.
    if (sourceParent != destinationParent || count <= 0
        || !beginMoveRows(sourceParent, sourceRow, sourceRow + count - 1, destinationParent, destinationChild))
        return false;
    // The cells' roles are moved, not the cells: the model's own structure, and so every
    // persistent index, stays as the move says.
    {
        const QSignalBlocker quiet(this);
        const int columns = columnCount(sourceParent);
        auto rowData = [&](int row) {
            QList<QMap<int, QVariant>> cells;
            for (int c = 0; c < columns; ++c)
                cells.append(itemData(index(row, c, sourceParent)));
            return cells;
        };
        QList<QList<QMap<int, QVariant>>> rows;
        for (int r = 0; r < rowCount(sourceParent); ++r)
            rows.append(rowData(r));
        const QList<QList<QMap<int, QVariant>>> moved = rows.mid(sourceRow, count);
        rows.remove(sourceRow, count);
        // destinationChild counts rows before the move, but the block has already been taken out:
        // moving 2 rows from 0 to 5 inserts them at 3. An upward move needs no correction.
        const int to = destinationChild > sourceRow ? destinationChild - count : destinationChild;
        for (int i = 0; i < count; ++i)
            rows.insert(to + i, moved.at(i));
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < columns; ++c) {
                const QModelIndex cell = index(r, c, sourceParent);
                // setItemData() leaves roles that its map lacks untouched; without clearing, a
                // spacer written over an item would keep that item's PriorityRole.
                clearItemData(cell);
                setItemData(cell, rows.at(r).at(c));
            }
        }
    }
    endMoveRows();
    return true;
}

void ReportModel::resetRows(const QList<ReportRow> &rows, const QList<ReportColumn> &columns)
{
    beginResetModel();
    {
        const QSignalBlocker quiet(this);
        // Dropping the columns drops their header data too, so old decimals or an old editor
        // maximum can't survive where the new columns leave the role absent.
        setRowCount(0);
        setColumnCount(0);
        setHeader(this, columns);
        insertReportRows(this, 0, rows);
    }
    endResetModel();
}

void refillReportModel(ReportModel *model, const QList<ReportRow> &rows, const QList<ReportColumn> &columns)
{
    model->resetRows(rows, columns);
}

QList<ReportRow> rowsFromText(const QString &text, const QHash<QString, int> &groupingKinds)
{
    // A group can't end in a digit, so the single digit after it is the type: SEG2_A1:7 is group
    // SEG2_A, type 1, value 7, while A12 doesn't match.
    static const QRegularExpression token(QStringLiteral("^([A-Za-z_0-9]*[A-Za-z_])?([0-3])(?::([^*]*))?(\\*)?$"));
    QList<ReportRow> rows;
    const QStringList tokens = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &t : tokens) {
        const QRegularExpressionMatch m = token.match(t);
        if (!m.hasMatch())
            qFatal("rowsFromText: malformed token \"%s\" in \"%s\"", qPrintable(t), qPrintable(text));
        ReportRow row;
        row.group = m.captured(1);
        row.type = GroupRow::Type(m.captured(2).toInt());
        row.values = {row.group + m.captured(2)};
        // "A1:" carries an empty text and "A1" no value at all; hasCaptured() tells them apart.
        if (m.hasCaptured(3))
            row.values.append(parseValue(m.captured(3)));
        row.priority = m.hasCaptured(4);
        row.groupingKind = groupingKinds.value(row.group, 0);
        rows.append(row);
    }
    return rows;
}

QString rowOrder(const QAbstractItemModel *model, int valueColumn, const QHash<QString, QString> &shortNames,
                 const QModelIndex &parent)
{
    QStringList tokens;
    for (int r = 0; r < model->rowCount(parent); ++r) {
        // Column 0 can stand for the whole row, since makeItems() sets the roles on every column.
        // A row without a row type prints as type 0.
        const QModelIndex first = model->index(r, 0, parent);
        const QString group = first.data(SumalsRoles::GroupNameRole).toString();
        const int type = first.data(SumalsRoles::RowTypeRole).toInt();
        QString t = shortNames.value(group, group) + QString::number(type);
        if (type == GroupRow::Item) {
            const QVariant value = model->index(r, valueColumn, parent).data();
            if (value.isValid())
                t += QLatin1Char(':') + value.toString();
            if (first.data(SumalsRoles::PriorityRole).toBool())
                t += QLatin1Char('*');
        }
        tokens.append(t);
    }
    return tokens.join(QLatin1Char(' '));
}

} // namespace SumalsTest
