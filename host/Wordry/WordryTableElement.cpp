/*
 * Grows a table to fit the cells asked for, then writes it into the builder's document as one text
 * table.
 */
#include "WordryTableElement.h"

#include "WordryReportBuilder.h"

#include <QTextTable>

namespace Wordry {

Cell &TableElement::cell(int row, int column)
{
    Q_ASSERT(row >= 0 && column >= 0);
    // Asking is enough to grow the table: cell(2, 1) on an empty one gives 3 rows and 2 columns.
    m_rowCount = qMax(m_rowCount, row + 1);
    m_columnCount = qMax(m_columnCount, column + 1);
    return m_cells[qMakePair(row, column)];
}

void TableElement::build(ReportBuilder &builder) const
{
    if (m_rowCount == 0 || m_columnCount == 0)
        return;
    QTextTableFormat format = tableFormat(m_columnCount);
    format.setHeaderRowCount(m_headerRowCount);
    QTextTable *table = builder.insertTable(m_rowCount, m_columnCount, format);
    // Cells that were never asked for are not visited and stay empty in the grid.
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        builder.cursor() = table->cellAt(it.key().first, it.key().second).firstCursorPosition();
        it.value().build(builder, it.key().first, it.key().second);
    }
    builder.leaveTable(table);
}

} // namespace Wordry
