#pragma once

#include "WordryElement.h"

#include <QColor>

namespace Wordry {

// A horizontal line across the whole text width, with an empty margin above and below it.
class HLineElement : public Element
{
public:
    HLineElement() = default;

    void setColor(const QColor &color) { m_color = color; }
    QColor color() const { return m_color; }
    // Space above and below the line, in millimetres.
    void setMargin(double margin) { m_margin = margin; }
    double margin() const { return m_margin; }
    // Thickness in pixels.
    void setThickness(double thickness) { m_thickness = thickness; }
    double thickness() const { return m_thickness; }

    void build(ReportBuilder &builder) const override;
    std::unique_ptr<Element> clone() const override { return std::make_unique<HLineElement>(*this); }

private:
    QColor m_color = Qt::gray;
    double m_margin = 2.0;
    double m_thickness = 2.0;
};

} // namespace Wordry
