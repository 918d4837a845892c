/*
 * Supplies icons by name from one shared instance. Both public loaders end in icon(), which asks
 * the desktop theme once per name, falls back to drawnIcon() and keeps the result in m_icons.
 */
#include "KorvoTheme.h"

#include <QPainter>
#include <QPixmap>

namespace {
constexpr int Side = 32;

QIcon drawnIcon(const QString &name)
{
    QPixmap pixmap(Side, Side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The hue comes from the name's hash alone, so equal names get equal colours; fixed saturation
    // and value keep the white letter readable.
    const QColor colour = QColor::fromHsv(int(qHash(name) % 360), 150, 170);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(2, 2, Side - 4, Side - 4), 6, 6);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(Side / 2);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, Side, Side), Qt::AlignCenter, name.left(1).toUpper());
    return QIcon(pixmap);
}
} // namespace

KorvoTheme &KorvoTheme::instance()
{
    static KorvoTheme theme;
    return theme;
}

QIcon KorvoTheme::loadThemeIcon(const QString &name, int theme)
{
    Q_UNUSED(theme)
    return icon(name);
}

QIcon KorvoTheme::loadComplexThemeIcon(const QString &name)
{
    return icon(name);
}

QIcon KorvoTheme::icon(const QString &name)
{
    auto found = m_icons.find(name);
    if (found == m_icons.end()) {
        QIcon themed = QIcon::fromTheme(name);
        found = m_icons.insert(name, themed.isNull() ? drawnIcon(name) : themed);
    }
    return *found;
}
