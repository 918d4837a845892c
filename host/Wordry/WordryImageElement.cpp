/*
 * Works out the image's size in document pixels and inserts it inline at the builder's cursor.
 */
#include "WordryImageElement.h"

#include "WordryReportBuilder.h"

#include <QTextImageFormat>

namespace Wordry {

void ImageElement::build(ReportBuilder &builder) const
{
    // Past this check both pixmap sides are above zero, which the divisions below need.
    if (m_pixmap.isNull())
        return;
    QTextImageFormat format;
    format.setName(builder.addImageResource(m_pixmap.toImage()));
    double width = ReportBuilder::mmToPixels(m_width);
    double height = ReportBuilder::mmToPixels(m_height);
    if (width <= 0.0 && height <= 0.0) {
        width = m_pixmap.width();
        height = m_pixmap.height();
    } else if (width <= 0.0) {
        // With only a height of 50 pixels set, a 200 by 100 pixmap becomes 100 pixels wide.
        width = height * m_pixmap.width() / m_pixmap.height();
    } else if (height <= 0.0) {
        height = width * m_pixmap.height() / m_pixmap.width();
    }
    format.setWidth(width);
    format.setHeight(height);
    builder.cursor().insertImage(format);
}

} // namespace Wordry
