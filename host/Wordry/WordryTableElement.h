#pragma once

#include "WordryAbstractTableElement.h"
#include "WordryCell.h"

#include <QMap>
#include <QPair>

namespace Wordry {

// A table filled cell by cell. It has as many rows and columns as the cells asked for with
// cell() need; the first headerRowCount() rows repeat at the top of each printed page.
class TableElement : public AbstractTableElement
{
public:
    TableElement() = default;

    // The cell at (row, column), made on first use.
    Cell &cell(int row, int column);
    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }
    int headerRowCount() const { return m_headerRowCount; }
    void setHeaderRowCount(int count) { m_headerRowCount = count; }

    void build(ReportBuilder &builder) const override;
    std::unique_ptr<Element> clone() const override { return std::make_unique<TableElement>(*this); }

private:
    QMap<QPair<int, int>, Cell> m_cells;
    int m_rowCount = 0;
    int m_columnCount = 0;
    int m_headerRowCount = 0;
};

} // namespace Wordry
