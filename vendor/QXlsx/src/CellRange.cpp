/*
 * Stores the four bounds exactly as given; isValid() decides afterwards whether they enclose at
 * least one cell.
 */
#include <QXlsx/CellRange.h>

namespace QXlsx {

CellRange::CellRange(int firstRow, int firstColumn, int lastRow, int lastColumn)
    : m_firstRow(firstRow), m_firstColumn(firstColumn), m_lastRow(lastRow), m_lastColumn(lastColumn)
{
}

bool CellRange::isValid() const
{
    return m_firstRow >= 1 && m_firstColumn >= 1 && m_lastRow >= m_firstRow && m_lastColumn >= m_firstColumn;
}

} // namespace QXlsx
