#include "WordryHLineElement.h"

#include "WordryReportBuilder.h"

#include <QTextFrameFormat>

namespace Wordry {

void HLineElement::build(ReportBuilder &builder) const
{
    // A frame of the line's height filled with its colour draws the same on screen and on paper.
    QTextFrameFormat format;
    format.setBorder(0);
    format.setPadding(0);
    format.setHeight(QTextLength(QTextLength::FixedLength, m_thickness));
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setBackground(m_color);
    format.setTopMargin(ReportBuilder::mmToPixels(m_margin));
    format.setBottomMargin(ReportBuilder::mmToPixels(m_margin));
    format.setProperty(ReportBuilder::HorizontalLineProperty, true);
    builder.insertFrame(format);
}

} // namespace Wordry
