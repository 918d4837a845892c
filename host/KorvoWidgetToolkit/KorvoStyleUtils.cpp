#include "KorvoStyleUtils.h"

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
