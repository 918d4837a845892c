#pragma once

#include "WordryElement.h"

#include <QBrush>
#include <QList>

#include <functional>
#include <memory>
#include <utility>

class QTextTableCellFormat;

namespace Wordry {

class ReportBuilder;

// One cell of a TableElement: the elements it holds, each in a paragraph of its own, and how
// the cell is drawn. A copy of an element is kept, so the caller's element may go away.
class Cell
{
public:
    // Called with the cell's row and column and its format, after the cell's own settings.
    using FormatFunction = std::function<void(int row, int column, QTextTableCellFormat &format)>;

    Cell() = default;

    void addElement(const Element &element, Qt::Alignment alignment = Qt::AlignLeft);
    void setBackground(const QBrush &brush) { m_background = brush; }
    QBrush background() const { return m_background; }
    void setVerticalAlignment(Qt::Alignment alignment) { m_verticalAlignment = alignment; }
    Qt::Alignment verticalAlignment() const { return m_verticalAlignment; }
    void setCellFormatFunction(const FormatFunction &function) { m_formatFunction = function; }

    int elementCount() const { return int(m_elements.size()); }

    // Fills the table cell at (row, column) that builder's cursor stands in.
    void build(ReportBuilder &builder, int row, int column) const;

private:
    // Elements are never changed once added, so copies of a cell may share them.
    QList<std::pair<std::shared_ptr<const Element>, Qt::Alignment>> m_elements;
    QBrush m_background;
    Qt::Alignment m_verticalAlignment = Qt::AlignTop;
    FormatFunction m_formatFunction;
};

} // namespace Wordry
