#include "KorvoStyleUtils.h"

#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace {
QByteArray propertyName(int property)
{
    return "korvoStyle" + QByteArray::number(property);
}
} // namespace

void KorvoStyleUtils::setWidgetStyleProperty(QWidget *widget, int property, const QVariant &value)
{
    if (!widget)
        return;
    widget->setProperty(propertyName(property).constData(), value);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

QVariant KorvoStyleUtils::widgetStyleProperty(const QWidget *widget, int property)
{
    return widget ? widget->property(propertyName(property).constData()) : QVariant();
}

void KorvoStyleUtils::drawRoundedRect(QPainter *painter, const QRectF &rect, const QBrush &brush, const QPen &pen,
                                      qreal radius)
{
    if (!painter)
        return;
    painter->save();
    painter->setPen(pen);
    painter->setBrush(brush);
    painter->drawRoundedRect(rect, radius, radius);
    painter->restore();
}

void KorvoStyleUtils::drawRoundedBorder(QPainter *painter, const QRectF &rect, const QColor &color, int radius,
                                        int width)
{
    if (!painter)
        return;
    painter->save();
    painter->setPen(QPen(color, width));
    painter->setBrush(Qt::NoBrush);
    // Half the pen width inside, so that the whole line stays within rect.
    const qreal inset = width / 2.0;
    painter->drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter->restore();
}
