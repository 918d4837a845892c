/*
 * Keeps template contents by name and gives out each requested one as a new file on disk. The
 * constructor passes the folder to initFolderCache(); loadFromCache() and loadFromFolderFiles()
 * each replace m_templates, while saveToCache() and file() only read it. The FileDeleter that
 * file() returns owns the copy, so the copy lasts as long as that value does.
 */
#include "OrderFormCache.h"

#include "KorvoStandardPaths.h"
#include "KorvoUser.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QtDebug>

namespace {

const char* const disableCacheVariable = "KORVO_SUMAL_DISABLE_CACHE";
// A cache block larger than this is not a cache of a few templates: it is not read.
constexpr qint64 maxCacheBytes = 256 * 1024 * 1024;

bool cacheFileDisabled()
{
    return qgetenv(disableCacheVariable) == QByteArrayLiteral("1");
}

} // namespace

OrderFormCache::FileDeleter::FileDeleter(QString path)
    : m_path(std::move(path))
{
}

// Emptying the source keeps a single owner: its destructor then finds no path and removes nothing.
OrderFormCache::FileDeleter::FileDeleter(FileDeleter&& other) noexcept
    : m_path(std::exchange(other.m_path, QString()))
{
}

OrderFormCache::FileDeleter& OrderFormCache::FileDeleter::operator=(FileDeleter&& other) noexcept
{
    // Without this test, moving a value onto itself would remove the file it still names.
    if (this != &other) {
        // The file owned so far goes first; once its path is overwritten nothing would remove it.
        removeFile();
        m_path = std::exchange(other.m_path, QString());
    }
    return *this;
}

OrderFormCache::FileDeleter::~FileDeleter()
{
    removeFile();
}

void OrderFormCache::FileDeleter::removeFile()
{
    if (!m_path.isEmpty())
        QFile::remove(m_path);
    m_path.clear();
}

OrderFormCache::OrderFormCache(KorvoUser* user)
    : IFolderCacheGenerator(user)
{
    const QString folder = user ? user->standardPaths()->findFolderInLocation(
                                      QStringLiteral("Bon_commandes"), KorvoStandardPaths::InstallationDataFolder, true)
                                : QString();
    initFolderCache(QStringLiteral("bon_commandes"), folder);
}

OrderFormCache::~OrderFormCache() = default;

OrderFormCache* OrderFormCache::getCache(KorvoUser* user)
{
    if (!user)
        return nullptr;
    // The parent set below is what makes this search succeed on the next call; it also ties the
    // cache's lifetime to the user's.
    if (OrderFormCache* cache = user->findChild<OrderFormCache*>())
        return cache;
    auto* cache = new OrderFormCache(user);
    cache->setParent(user);
    return cache;
}

OrderFormCache::FileDeleter OrderFormCache::file(const QString& name) const
{
    const auto found = m_templates.constFind(name);
    if (found == m_templates.cend())
        return FileDeleter();
    QString path;
    bool written = false;
    {
        QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/XXXXXX.docx"));
        // The copy has to outlive this object, so removal is left to the FileDeleter made below.
        copy.setAutoRemove(false);
        if (!copy.open()) {
            qWarning().noquote() << "OrderFormCache: cannot create the copy of" << name << "in" << QDir::tempPath()
                                 << "-" << copy.errorString();
            return FileDeleter();
        }
        path = copy.fileName();
        // The flush pushes buffered bytes out, so that a write error such as a full disk shows up
        // before the copy counts as written.
        written = copy.write(*found) == found->size() && copy.flush();
        if (!written)
            qWarning().noquote() << "OrderFormCache: cannot write the copy of" << name << "-" << copy.errorString();
        // A temporary file keeps its handle through close(); it lets go of it only here, when it
        // goes. Windows does not remove a file that is still open, so the copy is let go of
        // before anything removes it.
    }
    // Made even after a failed write: when the empty value is returned instead, this one goes out
    // of scope and removes the partial file.
    FileDeleter deleter(path);
    if (!written)
        return FileDeleter();
    return deleter;
}

bool OrderFormCache::loadFromCache(QIODevice& device)
{
    m_templates.clear();
    if (device.size() - device.pos() > maxCacheBytes)
        return false;
    QDataStream stream(&device);
    // The same stream version as in saveToCache(); the two must change together, or blocks already
    // saved may no longer be readable.
    stream.setVersion(QDataStream::Qt_6_0);
    QHash<QString, QByteArray> templates;
    // Read into a local first, so that a failed read leaves m_templates empty and not half filled.
    stream >> templates;
    // A cut or corrupt block is no cache: the templates are then read from the folder.
    if (stream.status() != QDataStream::Ok || !device.atEnd())
        return false;
    m_templates = std::move(templates);
    return true;
}

bool OrderFormCache::saveToCache(QIODevice& device)
{
    QDataStream stream(&device);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << m_templates;
    return stream.status() == QDataStream::Ok;
}

bool OrderFormCache::canLoadFromCache(QDataStream& stream) const
{
    return !cacheFileDisabled() && IFolderCacheGenerator::canLoadFromCache(stream);
}

bool OrderFormCache::canSaveToCache(const QString&) const
{
    return !cacheFileDisabled();
}

bool OrderFormCache::loadFromFolderFiles(const QList<QFileInfo>& files)
{
    m_templates.clear();
    for (const QFileInfo& info : files) {
        // Exactly "<name>.docx": "old.bon_commande.docx" and "X.DOCX" are not templates.
        if (!info.isFile() || info.completeSuffix() != QLatin1String("docx"))
            continue;
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning().noquote() << QStringLiteral("Impossible de lire le fichier %1: - %2.").arg(info.fileName(), file.errorString());
            continue;
        }
        m_templates.insert(info.baseName(), file.readAll());
    }
    // Skipped files do not fail the load; file() later returns an empty path for their names.
    return true;
}
