#pragma once

#include "WordryElement.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

namespace Wordry {

// A run of text in one font and colour. Without a font of its own it takes the builder's
// default font; a tab in the text moves to the paragraph's next tab position.
class TextElement : public Element
{
public:
    explicit TextElement(const QString &text = QString()) : m_text(text) {}

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    void setFont(const QFont &font) { m_font = font; }
    std::optional<QFont> font() const { return m_font; }
    void setTextColor(const QColor &color) { m_color = color; }
    QColor textColor() const { return m_color; }

    void build(ReportBuilder &builder) const override;
    std::unique_ptr<Element> clone() const override { return std::make_unique<TextElement>(*this); }

private:
    QString m_text;
    std::optional<QFont> m_font;
    QColor m_color;
};

} // namespace Wordry
