#include "KorvoMenu.h"

KorvoMenu::KorvoMenu(QWidget *parent)
    : QMenu(parent)
{
}

KorvoMenu::KorvoMenu(const QVariant &title, bool tearOff, int menuStyle, QWidget *parent)
    : QMenu(title.toString(), parent)
    , m_titleData(title)
    , m_menuStyle(menuStyle)
{
    setTearOffEnabled(tearOff);
}
