/*
 * Turns the border, padding, width and column settings that table elements share into one
 * QTextTableFormat, converting millimetres to document pixels and passing percentages through
 * unchanged.
 */
#include "WordryAbstractTableElement.h"

#include "WordryReportBuilder.h"

#include <QTextTableFormat>

namespace Wordry {

namespace {

QTextLength length(double value, Unit unit)
{
    if (unit == Percent)
        return QTextLength(QTextLength::PercentageLength, value);
    return QTextLength(QTextLength::FixedLength, ReportBuilder::mmToPixels(value));
}

} // namespace

void AbstractTableElement::setWidth(double width, Unit unit)
{
    m_width = width;
    m_widthUnit = unit;
}

QTextTableFormat AbstractTableElement::tableFormat(int columns) const
{
    QTextTableFormat format;
    format.setBorder(m_border);
    format.setBorderBrush(m_borderBrush);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(m_padding);
    format.setCellSpacing(0);
    // A width of 0 is not written to the format, so the layout sizes the table itself.
    if (m_width > 0.0)
        format.setWidth(length(m_width, m_widthUnit));
    if (!m_constraints.isEmpty()) {
        QList<QTextLength> widths;
        for (int column = 0; column < columns; ++column) {
            // Columns past the end of the list count as unset: with 2 constraints and 4 columns,
            // the last two get VariableLength.
            const ColumnConstraint c = column < m_constraints.size() ? m_constraints.at(column) : ColumnConstraint();
            widths.append(c.isSet ? length(c.width, c.unit) : QTextLength(QTextLength::VariableLength, 0));
        }
        format.setColumnWidthConstraints(widths);
    }
    if (background().style() != Qt::NoBrush)
        format.setBackground(background());
    return format;
}

} // namespace Wordry
