#pragma once

#include "WordryElement.h"
#include "WordryUnit.h"

#include <QBrush>
#include <QList>

class QTextTableFormat;

namespace Wordry {

// What every table element shares: border, padding, width and column widths.
class AbstractTableElement : public Element
{
public:
    // The width of one column; a constraint that is not set leaves the column the width its
    // contents and the remaining space give it.
    struct ColumnConstraint
    {
        double width = 0.0;
        Unit unit = Millimeters;
        bool isSet = false;
    };

    // Border width in pixels (0: none).
    void setBorder(double border) { m_border = border; }
    double border() const { return m_border; }
    void setBorderBrush(const QBrush &brush) { m_borderBrush = brush; }
    QBrush borderBrush() const { return m_borderBrush; }
    // Space between a cell's border and its contents, in pixels.
    void setPadding(double padding) { m_padding = padding; }
    double padding() const { return m_padding; }
    void setWidth(double width, Unit unit = Millimeters);
    double width() const { return m_width; }
    Unit widthUnit() const { return m_widthUnit; }
    void setColumnConstraints(const QList<ColumnConstraint> &constraints) { m_constraints = constraints; }
    QList<ColumnConstraint> columnConstraints() const { return m_constraints; }

protected:
    AbstractTableElement() = default;
    // The table format these settings give, for a table of columns columns.
    QTextTableFormat tableFormat(int columns) const;

private:
    double m_border = 1.0;
    QBrush m_borderBrush = QBrush(Qt::black);
    double m_padding = 0.5;
    double m_width = 0.0;
    Unit m_widthUnit = Millimeters;
    QList<ColumnConstraint> m_constraints;
};

} // namespace Wordry
