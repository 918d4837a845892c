#pragma once

#include <QXlsx/qxlsx_export.h>

namespace QXlsx {

// A rectangle of cells, rows and columns numbered from 1. A default range is invalid: it is
// what an empty sheet's used range is.
class QXLSX_EXPORT CellRange
{
public:
    CellRange() = default;
    CellRange(int firstRow, int firstColumn, int lastRow, int lastColumn);

    int firstRow() const { return m_firstRow; }
    int firstColumn() const { return m_firstColumn; }
    int lastRow() const { return m_lastRow; }
    int lastColumn() const { return m_lastColumn; }
    int rowCount() const { return isValid() ? m_lastRow - m_firstRow + 1 : 0; }
    int columnCount() const { return isValid() ? m_lastColumn - m_firstColumn + 1 : 0; }
    bool isValid() const;

    friend bool operator==(const CellRange &a, const CellRange &b)
    {
        return a.m_firstRow == b.m_firstRow && a.m_firstColumn == b.m_firstColumn
            && a.m_lastRow == b.m_lastRow && a.m_lastColumn == b.m_lastColumn;
    }

private:
    int m_firstRow = 0;
    int m_firstColumn = 0;
    int m_lastRow = -1;
    int m_lastColumn = -1;
};

} // namespace QXlsx
