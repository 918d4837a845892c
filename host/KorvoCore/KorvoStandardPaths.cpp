/*
 * Maps folder numbers to paths and finds named folders below them.
 */
#include "KorvoStandardPaths.h"

#include <QDir>

KorvoStandardPaths::KorvoStandardPaths() = default;

QString KorvoStandardPaths::userFolder(int id) const
{
    return m_folders.value(id);
}

void KorvoStandardPaths::setUserFolder(int id, const QString &folder)
{
    m_folders.insert(id, folder);
}

QString KorvoStandardPaths::findFolderInLocation(const QString &name, int location, bool create) const
{
    const QString base = m_folders.value(location);
    // Without this check, an unknown location would resolve the name against the working
    // directory.
    if (base.isEmpty())
        return {};
    const QString path = QDir(base).filePath(name);
    if (create)
        QDir().mkpath(path);
    // Tested after mkpath(), so a folder that could not be made also gives an empty text.
    return QDir(path).exists() ? path : QString();
}
