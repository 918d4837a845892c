#pragma once

#include "ICacheGenerator.h"

#include <QFileInfo>
#include <QList>

// A cache whose source is the content of one folder: the source's date is the latest change
// of the folder or of any entry in it, and reading the source hands the folder's entries, by
// name, to loadFromFolderFiles().
class IFolderCacheGenerator : public ICacheGenerator
{
public:
    ~IFolderCacheGenerator() override;

protected:
    explicit IFolderCacheGenerator(KorvoUser *user);

    // Fills the cache named cacheName from folder (or from its cache file).
    bool initFolderCache(const QString &cacheName, const QString &folder);

    // False when the folder does not exist.
    bool loadFromSource() override;
    QDateTime sourceLastModification() override;
    virtual bool loadFromFolderFiles(const QList<QFileInfo> &files) = 0;

    const QString &folder() const { return m_folder; }

private:
    QList<QFileInfo> entries() const;

    QString m_folder;
};
