#pragma once

#include "WordryAbstractTableElement.h"

#include <QBrush>

#include <functional>

class QAbstractItemModel;
class QTextTableCellFormat;

namespace Wordry {

// A table made from the top-level rows and columns of an item model when it is built: one
// cell per model cell with its display text, and a header row of the horizontal header
// unless hidden. A cell's background, foreground, font and alignment roles are kept. The model
// is read only while the element is built (Report::addElement builds at once).
//
// A model without columns, or without rows and a header, builds no table.
class AutoTableElement : public AbstractTableElement
{
public:
    using HeaderFormatFunction = std::function<void(int section, QTextTableCellFormat &format)>;

    explicit AutoTableElement(QAbstractItemModel *model) : m_model(model) {}

    QAbstractItemModel *model() const { return m_model; }
    void setVerticalHeaderVisible(bool visible) { m_verticalHeaderVisible = visible; }
    bool isVerticalHeaderVisible() const { return m_verticalHeaderVisible; }
    void setHorizontalHeaderVisible(bool visible) { m_horizontalHeaderVisible = visible; }
    bool isHorizontalHeaderVisible() const { return m_horizontalHeaderVisible; }
    // Background of the header cells; an empty brush leaves them without one.
    void setHeaderBackground(const QBrush &brush) { m_headerBackground = brush; }
    QBrush headerBackground() const { return m_headerBackground; }
    // Called for each horizontal header cell with its model section, after the header's own
    // settings.
    void setHorizontalHeaderFormatFunction(const HeaderFormatFunction &function) { m_headerFormatFunction = function; }

    void build(ReportBuilder &builder) const override;
    std::unique_ptr<Element> clone() const override { return std::make_unique<AutoTableElement>(*this); }

private:
    QAbstractItemModel *m_model;
    bool m_verticalHeaderVisible = true;
    bool m_horizontalHeaderVisible = true;
    QBrush m_headerBackground = QBrush(QColor(0xE0, 0xE0, 0xE0));
    HeaderFormatFunction m_headerFormatFunction;
};

} // namespace Wordry
