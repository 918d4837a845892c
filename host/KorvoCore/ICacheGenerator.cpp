/*
 * Decides between a cache file and its source. initCache() takes the source's date, compares it
 * with the one at the head of the file, and lets the subclass read its block only on a match.
 * Otherwise the source is read and the file rewritten; failing to write it does not fail the call.
 */
#include "ICacheGenerator.h"

#include "KorvoUser.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>

ICacheGenerator::ICacheGenerator(KorvoUser *user)
    : m_user(user)
{
}

ICacheGenerator::~ICacheGenerator() = default;

bool ICacheGenerator::initCache(const QString &cacheName)
{
    // Taken before the source is read, so a change made during the reading leaves an older date in
    // the file and the next run reloads.
    m_sourceDate = sourceLastModification();
    const QString path = cachePathToUse(cacheName);
    if (!path.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            QDataStream stream(&file);
            stream.setVersion(QDataStream::Qt_6_0);
            // The date check must come first: it moves the file position to the start of the
            // generator's block.
            if (canLoadFromCache(stream) && stream.status() == QDataStream::Ok && loadFromCache(file))
                return true;
        }
    }
    if (!loadFromSource())
        return false;
    if (!path.isEmpty() && canSaveToCache(cacheName) && QDir().mkpath(QFileInfo(path).path())) {
        // The previous cache file is replaced only at commit(), so a failed write leaves it
        // intact.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            QDataStream stream(&file);
            stream.setVersion(QDataStream::Qt_6_0);
            saveLastModificationDate(stream);
            if (stream.status() == QDataStream::Ok && saveToCache(file))
                file.commit();
            else
                file.cancelWriting();
        }
    }
    return true;
}

void ICacheGenerator::saveLastModificationDate(QDataStream &stream)
{
    stream << m_sourceDate;
}

bool ICacheGenerator::canLoadFromCache(QDataStream &stream) const
{
    QDateTime stored;
    stream >> stored;
    return stream.status() == QDataStream::Ok && m_sourceDate.isValid() && stored == m_sourceDate;
}

bool ICacheGenerator::canSaveToCache(const QString &) const
{
    return true;
}

QString ICacheGenerator::cachePathToUse(const QString &cacheName)
{
    const QString folder = m_user ? m_user->standardPaths()->userFolder(KorvoStandardPaths::CacheFolder) : QString();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(cacheName + QStringLiteral(".cache"));
}
