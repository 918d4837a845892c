/*
 * Builds product models from short texts and turns models and printed documents back into short
 * texts, so that a test can compare strings. makeProductModel() cuts its text into tokens, has
 * productRow() read each one and lets the report model builder make the top-level rows; child rows
 * are then hung under column 0 by way of childItems(). The document readers walk the children of
 * the root frame, so text inside a table is reached through tableText() alone. Nothing is kept
 * between calls, and the caller owns the model it gets.
 */
#include "PrintFixture.h"

#include "SumalColumnsSelection.h"
#include "SumalsRoles.h"
#include "WordryReportBuilder.h"

#include <QAbstractItemModel>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace PrintTest {

namespace {

using SumalsTest::ReportRow;

// Reads "Merval:A1x3" as brand Merval, reference A1 and quantity 3. Without a colon indexOf()
// gives -1, and both brand and reference become the whole token.
ReportRow productRow(const QString &token)
{
    const qsizetype colon = token.indexOf(QLatin1Char(':'));
    const QString brand = token.left(colon);
    QString reference = token.mid(colon + 1);
    int quantity = 1;
    const qsizetype times = reference.indexOf(QLatin1Char('x'));
    // An x at the very start belongs to the reference: "x1" stays x1 with quantity 1. Further in,
    // the first small x starts the quantity, so a reference holding one there cannot be written.
    if (times > 0) {
        quantity = reference.mid(times + 1).toInt();
        reference = reference.left(times);
    }
    ReportRow row = SumalsTest::item({reference, brand, quantity, QStringLiteral("n")});
    row.roles.insert(SumalsRoles::ReferenceRole, reference);
    // A row without brand lacks the role altogether, so reading it gives an invalid QVariant and
    // not an empty text.
    if (!brand.isEmpty())
        row.roles.insert(SumalsRoles::BrandRole, brand);
    row.roles.insert(SumalsRoles::QuantityRole, double(quantity));
    if (reference.startsWith(QLatin1String("900")))
        row.roles.insert(SumalsRoles::AssemblyHeadingTextRole, QStringLiteral("Sub-panel"));
    return row;
}

// The items have no owner until the caller passes them to appendRow(). Each cell gets all roles of
// the row; a column beyond the row's values gets an empty text.
QList<QStandardItem *> childItems(const ReportRow &row, int columns)
{
    QList<QStandardItem *> items;
    for (int c = 0; c < columns; ++c) {
        auto *cell = new QStandardItem(row.values.value(c).toString());
        for (auto it = row.roles.cbegin(); it != row.roles.cend(); ++it)
            cell->setData(it.value(), it.key());
        items.append(cell);
    }
    return items;
}

} // namespace

// Must keep the order of the values in productRow(), since childItems() fills its cells by
// position.
QList<SumalsTest::ReportColumn> productColumns()
{
    return {
        {QStringLiteral("reference"), QStringLiteral("Reference")},
        {QStringLiteral("brand"), QStringLiteral("Brand")},
        {QStringLiteral("quantity"), QStringLiteral("Qty"), 0},
        {QStringLiteral("note"), QString()},
    };
}

std::unique_ptr<SumalsTest::ReportModel> makeProductModel(const QString &text)
{
    const QStringList tokens = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<ReportRow> rows;
    QList<QStringList> children;
    for (const QString &token : tokens) {
        // One level of children can be written: what follows a second ">" is ignored.
        const QStringList parts = token.split(QLatin1Char('>'));
        rows.append(productRow(parts.first()));
        // A row without children adds an empty list, so that index r means the same row in both
        // lists.
        children.append(parts.size() > 1 ? parts.at(1).split(QLatin1Char(',')) : QStringList());
    }
    auto model = SumalsTest::makeReportModel(rows, productColumns());
    for (int r = 0; r < children.size(); ++r) {
        for (const QString &child : children.at(r))
            model->item(r, 0)->appendRow(childItems(productRow(child), model->columnCount()));
    }
    return model;
}

SumalColumnsSelection selection(const QString &text)
{
    SumalColumnsSelection result;
    for (const QString &id : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool hidden = id.startsWith(QLatin1Char('-'));
        result.addColumn(hidden ? id.mid(1) : id, !hidden);
    }
    return result;
}

QString selectionText(const SumalColumnsSelection &selection)
{
    QStringList ids;
    for (const SumalColumnsSelection::Column &column : selection.columns())
        ids.append((column.visible ? QString() : QStringLiteral("-")) + column.id);
    return ids.join(QLatin1Char(' '));
}

QString references(const QAbstractItemModel *model, const QModelIndex &parent)
{
    QStringList result;
    for (int r = 0; r < model->rowCount(parent); ++r)
        result.append(model->index(r, 0, parent).data().toString());
    return result.join(QLatin1Char(' '));
}

QString references(const QAbstractItemModel *model)
{
    return references(model, QModelIndex());
}

QList<QTextTable *> tables(const QTextDocument &document)
{
    QList<QTextTable *> result;
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        // The root frame's children also include the frames of horizontal lines; the cast drops
        // them.
        if (auto *table = qobject_cast<QTextTable *>(frame))
            result.append(table);
    }
    return result;
}

QString tableText(const QTextTable *table)
{
    QStringList rows;
    for (int r = 0; r < table->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            // A cell with several paragraphs has U+2029 between them in the selected text; "/"
            // keeps the result readable on one line.
            cells.append(cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('/')));
        }
        rows.append(cells.join(QLatin1Char(',')));
    }
    return rows.join(QLatin1String(" | "));
}

QStringList paragraphs(const QTextDocument &document)
{
    QStringList result;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (block.isValid() && !block.text().isEmpty())
            result.append(block.text());
    }
    return result;
}

int pageBreaks(const QTextDocument &document)
{
    int count = 0;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (block.isValid() && block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            ++count;
        // While the iterator stands on a frame its current block is invalid, and the other way
        // round, so one step counts at most once. A table carries its break in its frame format.
        if (QTextFrame *frame = it.currentFrame(); frame && frame->frameFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            ++count;
    }
    return count;
}

QString outline(const QTextDocument &document)
{
    QStringList parts;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (block.isValid()) {
            // The break is noted before the text and apart from it, so an empty paragraph that
            // starts a page still gives "//".
            if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                parts.append(QStringLiteral("//"));
            if (!block.text().isEmpty())
                parts.append(block.text().replace(QLatin1Char('\t'), QLatin1String("<tab>")));
        } else if (auto *table = qobject_cast<QTextTable *>(it.currentFrame())) {
            // Tabs are spelled out for paragraphs alone; a table's text keeps them as they are. A
            // frame that is no table, such as a line, adds nothing.
            parts.append(QLatin1Char('[') + tableText(table) + QLatin1Char(']'));
        }
    }
    return parts.join(QLatin1String(" ; "));
}

QList<QTextFrame *> lines(const QTextDocument &document)
{
    QList<QTextFrame *> result;
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        // A frame without the property gives an invalid QVariant, which toBool() turns into false.
        if (frame->frameFormat().property(Wordry::ReportBuilder::HorizontalLineProperty).toBool())
            result.append(frame);
    }
    return result;
}

} // namespace PrintTest
