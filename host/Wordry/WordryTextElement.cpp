/*
 * Inserts the text at the builder's cursor, in a character format made from the element's own
 * settings.
 */
#include "WordryTextElement.h"

#include "WordryReportBuilder.h"

#include <QTextCharFormat>

namespace Wordry {

void TextElement::build(ReportBuilder &builder) const
{
    QTextCharFormat format;
    format.setFont(m_font.value_or(builder.defaultFont()));
    // A default QColor is invalid; the format then sets no foreground.
    if (m_color.isValid())
        format.setForeground(m_color);
    if (background().style() != Qt::NoBrush)
        format.setBackground(background());
    builder.cursor().insertText(m_text, format);
}

} // namespace Wordry
