/*
 * Supplies the base cache with a date and a loader that both work from one folder's direct
 * entries; subfolders are not descended into.
 */
#include "IFolderCacheGenerator.h"

#include <QDir>

IFolderCacheGenerator::IFolderCacheGenerator(KorvoUser *user)
    : ICacheGenerator(user)
{
}

IFolderCacheGenerator::~IFolderCacheGenerator() = default;

bool IFolderCacheGenerator::initFolderCache(const QString &cacheName, const QString &folder)
{
    // Must be set before initCache(), which calls back into sourceLastModification() and
    // loadFromSource().
    m_folder = folder;
    return initCache(cacheName);
}

QList<QFileInfo> IFolderCacheGenerator::entries() const
{
    return QDir(m_folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

bool IFolderCacheGenerator::loadFromSource()
{
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir())
        return false;
    return loadFromFolderFiles(entries());
}

QDateTime IFolderCacheGenerator::sourceLastModification()
{
    const QFileInfo folderInfo(m_folder);
    if (m_folder.isEmpty() || !folderInfo.isDir())
        return {};
    // The folder's own date changes when an entry is added, removed or renamed.
    QDateTime latest = folderInfo.lastModified();
    // Editing a file in place leaves the folder's date alone, so a folder at 10:00 with an entry
    // at 10:05 gives 10:05.
    for (const QFileInfo &entry : entries())
        latest = qMax(latest, entry.lastModified());
    return latest;
}
