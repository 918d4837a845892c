#include "KorvoSettingsButton.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Three slider bars with their knobs, drawn so that the button needs no image file.
QIcon slidersIcon(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.5));
    painter.setBrush(color);
    const int knobs[] = {10, 4, 8};
    for (int i = 0; i < 3; ++i) {
        const qreal y = 3.5 + i * 4.5;
        painter.drawLine(QPointF(1, y), QPointF(15, y));
        painter.drawEllipse(QPointF(knobs[i], y), 2.0, 2.0);
    }
    return QIcon(pixmap);
}

} // namespace

KorvoSettingsButton::KorvoSettingsButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setFixedSize(Side, Side);
    setIconSize(QSize(16, 16));
    setIcon(slidersIcon(palette().color(QPalette::ButtonText)));
    setFocusPolicy(Qt::NoFocus);
}
