#pragma once

#include "WordryElement.h"

#include <QPixmap>

namespace Wordry {

// An image. Its printed size is the height and width set in millimetres; one of them alone
// keeps the image's proportions; neither prints it at its pixel size.
class ImageElement : public Element
{
public:
    explicit ImageElement(const QPixmap &pixmap = QPixmap()) : m_pixmap(pixmap) {}

    QPixmap pixmap() const { return m_pixmap; }
    void setHeight(double mm) { m_height = mm; }
    double height() const { return m_height; }
    void setWidth(double mm) { m_width = mm; }
    double width() const { return m_width; }

    void build(ReportBuilder &builder) const override;
    std::unique_ptr<Element> clone() const override { return std::make_unique<ImageElement>(*this); }

private:
    QPixmap m_pixmap;
    double m_height = 0.0;
    double m_width = 0.0;
};

} // namespace Wordry
