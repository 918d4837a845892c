/*
 * Copies the cells of an item model into a text table. The table is sized from the model plus its
 * optional headers, then the header row is filled, then each model row with its vertical header
 * first. Every cell goes through fillCell, which takes the role lookup as a callable so that
 * header data and index data share one path. The text is written by a builder made for each cell,
 * while the report's own builder only inserts the table and leaves it.
 */
#include "WordryAutoTableElement.h"

#include "WordryReportBuilder.h"

#include <QAbstractItemModel>
#include <QTextTable>

namespace Wordry {

namespace {

// Writes a cell's text with what the model's roles say of its look.
template<typename Role>
void fillCell(ReportBuilder &builder, QTextTableCell cell, const Role &role, QTextTableCellFormat format)
{
    // The model's background replaces the one already in format, so it also wins over the header
    // background and over what the header format function set.
    const QVariant background = role(Qt::BackgroundRole);
    if (background.isValid())
        format.setBackground(qvariant_cast<QBrush>(background));
    cell.setFormat(format);

    ReportBuilder inCell = builder.cellBuilder(cell);
    const QVariant alignment = role(Qt::TextAlignmentRole);
    // Only the horizontal flags are kept, since this value goes to a paragraph, which has no
    // vertical alignment.
    inCell.startParagraph(alignment.isValid() ? Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask : Qt::AlignLeft);
    QTextCharFormat text;
    const QVariant font = role(Qt::FontRole);
    text.setFont(font.isValid() ? qvariant_cast<QFont>(font) : builder.defaultFont());
    const QVariant foreground = role(Qt::ForegroundRole);
    if (foreground.isValid())
        text.setForeground(qvariant_cast<QBrush>(foreground));
    inCell.cursor().insertText(role(Qt::DisplayRole).toString(), text);
}

} // namespace

void AutoTableElement::build(ReportBuilder &builder) const
{
    if (!m_model)
        return;
    const int rows = m_model->rowCount();
    const int columns = m_model->columnCount();
    const int headerRows = m_horizontalHeaderVisible ? 1 : 0;
    const int headerColumns = m_verticalHeaderVisible ? 1 : 0;
    if (columns == 0 || rows + headerRows == 0)
        return;

    QTextTableFormat format = tableFormat(columns + headerColumns);
    // Qt repeats header rows at the top of each page the table continues on.
    format.setHeaderRowCount(headerRows);
    // Header cells shift the model's cells: a 5 by 3 model with both headers makes a 6 by 4 table,
    // and model cell (0, 0) lands in table cell (1, 1).
    QTextTable *table = builder.insertTable(rows + headerRows, columns + headerColumns, format);

    QTextTableCellFormat headerCell;
    if (m_headerBackground.style() != Qt::NoBrush)
        headerCell.setBackground(m_headerBackground);
    if (headerRows) {
        for (int column = 0; column < columns; ++column) {
            QTextTableCellFormat cellFormat = headerCell;
            if (m_headerFormatFunction)
                m_headerFormatFunction(column, cellFormat);
            fillCell(builder, table->cellAt(0, column + headerColumns), [&](int role) {
                return m_model->headerData(column, Qt::Horizontal, role);
            }, cellFormat);
        }
    }
    for (int row = 0; row < rows; ++row) {
        if (headerColumns) {
            fillCell(builder, table->cellAt(row + headerRows, 0), [&](int role) {
                return m_model->headerData(row, Qt::Vertical, role);
            }, headerCell);
        }
        for (int column = 0; column < columns; ++column) {
            const QModelIndex index = m_model->index(row, column);
            fillCell(builder, table->cellAt(row + headerRows, column + headerColumns), [&](int role) {
                return index.data(role);
            }, QTextTableCellFormat());
        }
    }
    builder.leaveTable(table);
}

} // namespace Wordry
