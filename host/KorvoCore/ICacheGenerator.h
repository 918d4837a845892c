#pragma once

#include <QDateTime>
#include <QString>

class KorvoUser;
class QDataStream;
class QIODevice;

// Base of the host's caches: data read from a slow source (files of the installation) and kept
// in a cache file of the user's cache folder.
//
// initCache() reads the cache file when the source has not changed since it was written and
// the generator can read it; otherwise it reads the source and, when the generator allows it,
// writes a new cache file. A cache file is the source's modification date (QDataStream,
// Qt_6_0), then the generator's own block.
class ICacheGenerator
{
public:
    virtual ~ICacheGenerator();

protected:
    explicit ICacheGenerator(KorvoUser *user);

    // True when the data came from the cache file or the source.
    bool initCache(const QString &cacheName);

    virtual bool loadFromSource() = 0;
    // Reads the generator's block; false when the block cannot be used (the source is then
    // read instead).
    virtual bool loadFromCache(QIODevice &device) = 0;
    virtual bool saveToCache(QIODevice &device) = 0;
    // The time of the source's last change; invalid when there is no source.
    virtual QDateTime sourceLastModification() = 0;
    // Writes the modification date that canLoadFromCache() compares.
    virtual void saveLastModificationDate(QDataStream &stream);
    // Reads the stored modification date: true when it matches the source's.
    virtual bool canLoadFromCache(QDataStream &stream) const;
    virtual bool canSaveToCache(const QString &cacheName) const;
    // "<cache folder>/<cacheName>.cache"; empty when the user has no cache folder.
    virtual QString cachePathToUse(const QString &cacheName);

    KorvoUser *cacheUser() const { return m_user; }

private:
    KorvoUser *m_user;
    QDateTime m_sourceDate;
};
