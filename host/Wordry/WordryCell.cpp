/*
 * Keeps clones of the elements given to a table cell and later writes them into the matching
 * QTextTable cell, one paragraph each, in the order they were added.
 */
#include "WordryCell.h"

#include "WordryReportBuilder.h"

#include <QTextTable>
#include <QTextTableCellFormat>

namespace Wordry {

void Cell::addElement(const Element &element, Qt::Alignment alignment)
{
    m_elements.append({std::shared_ptr<const Element>(element.clone()), alignment});
}

void Cell::build(ReportBuilder &builder, int row, int column) const
{
    // The builder's cursor must be inside the table here, because currentTable returns null
    // anywhere else.
    QTextTableCell cell = builder.cursor().currentTable()->cellAt(row, column);
    // Starting from the cell's current format keeps the properties that nothing below overrides.
    QTextTableCellFormat format = cell.format().toTableCellFormat();
    if (m_background.style() != Qt::NoBrush)
        format.setBackground(m_background);
    if (m_verticalAlignment & Qt::AlignVCenter)
        format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    else if (m_verticalAlignment & Qt::AlignBottom)
        format.setVerticalAlignment(QTextCharFormat::AlignBottom);
    if (m_formatFunction)
        m_formatFunction(row, column, format);
    cell.setFormat(format);

    ReportBuilder inCell = builder.cellBuilder(cell);
    for (const auto &[element, alignment] : m_elements) {
        inCell.startParagraph(alignment);
        element->build(inCell);
    }
}

} // namespace Wordry
