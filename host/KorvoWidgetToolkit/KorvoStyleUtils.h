#pragma once

#include <QVariant>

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
};
