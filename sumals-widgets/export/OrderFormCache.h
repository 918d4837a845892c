#pragma once

#include "sumalswidgets_export.h"

#include "IFolderCacheGenerator.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

class KorvoUser;

// The Word templates of the order forms, held in memory: the content of every ".docx" file of
// the installation's folder "Bon_commandes", by base name ("bon_commande",
// "bon_commande_affaire"). The host's folder-cache base decides whether they come from the
// folder or from its cache file; this class reads the folder, writes and reads the cache block,
// and turns the cache file off when KORVO_SUMAL_DISABLE_CACHE is exactly "1".
//
// The exporters ask for a template as a temporary copy that is removed when the FileDeleter
// naming it goes out of scope.
class SUMALSWIDGETS_EXPORT OrderFormCache : public QObject, public IFolderCacheGenerator
{
    Q_OBJECT

public:
    // The path of a temporary copy of a template, removed (once) when the value ends. Move-only:
    // the copy has exactly one owner. An empty path when there is no copy.
    class SUMALSWIDGETS_EXPORT FileDeleter
    {
    public:
        FileDeleter() = default;
        explicit FileDeleter(QString path);
        FileDeleter(const FileDeleter&) = delete;
        FileDeleter& operator=(const FileDeleter&) = delete;
        FileDeleter(FileDeleter&& other) noexcept;
        FileDeleter& operator=(FileDeleter&& other) noexcept;
        ~FileDeleter();

        const QString& path() const { return m_path; }

    private:
        void removeFile();

        QString m_path;
    };

    // Fills the templates from the user's installation folder (or from the cache file). The
    // object has no Qt parent; getCache() makes the user its parent.
    explicit OrderFormCache(KorvoUser* user);
    ~OrderFormCache() override;

    // The user's cache, made on first use as a child of the user; null without a user.
    static OrderFormCache* getCache(KorvoUser* user);

    // A temporary copy of the template `name`; an empty path when there is no such template or
    // the copy cannot be written.
    FileDeleter file(const QString& name) const;

protected:
    // False, with the templates left empty, when the block is cut or corrupt: the base then
    // reads the folder.
    bool loadFromCache(QIODevice& device) override;
    bool saveToCache(QIODevice& device) override;
    bool canLoadFromCache(QDataStream& stream) const override;
    bool canSaveToCache(const QString& cacheName) const override;
    bool loadFromFolderFiles(const QList<QFileInfo>& files) override;

private:
    QHash<QString, QByteArray> m_templates;
};
