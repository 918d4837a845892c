#pragma once

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QRectF>
#include <QVariant>

class QPainter;
class QWidget;

// The host's style properties: numbered looks (an edited value, a highlighted button...) that
// the host's style sheet selects on. A property is kept on the widget as the dynamic property
// "korvoStyle<number>", and the widget is polished again so that the look follows.
class KorvoStyleUtils
{
public:
    static void setWidgetStyleProperty(QWidget *widget, int property, const QVariant &value);
    // The value last set, or an invalid QVariant.
    static QVariant widgetStyleProperty(const QWidget *widget, int property);

    // A rounded rectangle filled with the brush and outlined with the pen; the painter's pen and
    // brush are left as they were.
    static void drawRoundedRect(QPainter *painter, const QRectF &rect, const QBrush &brush, const QPen &pen,
                                qreal radius);
    // Only the outline of a rounded rectangle, in the colour and pen width given, drawn inside rect.
    static void drawRoundedBorder(QPainter *painter, const QRectF &rect, const QColor &color, int radius,
                                  int width);
};
