#pragma once

#include <QHash>
#include <QIcon>
#include <QString>

// The host's icon theme. Icons are looked up by name in the desktop's icon theme; a name the
// theme lacks gets a drawn stand-in (a rounded square in a colour of its own with the name's
// first letter), so that every icon the widgets ask for is visible.
class KorvoTheme
{
public:
    static KorvoTheme &instance();

    // A plain icon of the given theme variant (the stand-in has one variant for all).
    QIcon loadThemeIcon(const QString &name, int theme);
    // An icon with states (normal, active, disabled), as tool buttons use.
    QIcon loadComplexThemeIcon(const QString &name);

private:
    KorvoTheme() = default;
    QIcon icon(const QString &name);

    QHash<QString, QIcon> m_icons;
};
