/*
 * Stores two gradient colours and repaints a rounded panel from them; the setter only schedules
 * the repaint, which reads the stored colours.
 */
#include "KorvoWidgetWithLinearGradient.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
constexpr qreal CornerRadius = 6.0;
}

KorvoWidgetWithLinearGradient::KorvoWidgetWithLinearGradient(QWidget *parent)
    : QWidget(parent)
{
}

void KorvoWidgetWithLinearGradient::setGradientColors(const QColor &top, const QColor &bottom)
{
    m_top = top;
    m_bottom = bottom;
    update();
}

void KorvoWidgetWithLinearGradient::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
    // The palette is read at each paint, so a colour left unset follows later palette changes.
    gradient.setColorAt(0.0, m_top.isValid() ? m_top : palette().color(QPalette::Base));
    gradient.setColorAt(1.0, m_bottom.isValid() ? m_bottom : palette().color(QPalette::Window));
    painter.setPen(QPen(palette().color(QPalette::Mid), 1.0));
    painter.setBrush(gradient);
    // The half-pixel inset keeps the 1-pixel outline inside the widget: at a width of 100 it runs
    // from 0.5 to 99.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadius, CornerRadius);
}
