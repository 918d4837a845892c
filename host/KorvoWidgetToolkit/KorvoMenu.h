#pragma once

#include <QMenu>
#include <QVariant>

// The host's menu. Its title is given as item data (a text, or a deferred translation that
// converts to one) and shown as the menu's title; the host's menu style number is kept for the
// host's style, which the stand-in does not draw.
class KorvoMenu : public QMenu
{
    Q_OBJECT

public:
    explicit KorvoMenu(QWidget *parent = nullptr);
    KorvoMenu(const QVariant &title, bool tearOff, int menuStyle, QWidget *parent = nullptr);

    QVariant titleData() const { return m_titleData; }
    int menuStyle() const { return m_menuStyle; }

private:
    QVariant m_titleData;
    int m_menuStyle = 0;
};
