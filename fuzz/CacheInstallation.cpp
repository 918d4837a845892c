/*
 * Lays out a small installation on disk, two template files and an empty cache folder, and points
 * the user's data and cache paths at it. Contents and dates are constants, so two folders made in
 * different places look the same to code that compares dates. Failures abort, since nothing useful
 * could run without the folder.
 */
#include "CacheInstallation.h"

#include "KorvoStandardPaths.h"
#include "KorvoUser.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

namespace SumalsFuzz {

namespace {

// 2026-01-01 00:00:00 UTC.
constexpr time_t fixedDate = 1767225600;

void fail(const QString& what)
{
    std::fprintf(stderr, "cannot make the template folder: %s\n", qPrintable(what));
    std::abort();
}

void setDate(const QString& path)
{
    // The first entry is the access time, the second the modification time.
    const struct timespec times[2] = {{fixedDate, 0}, {fixedDate, 0}};
    if (utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0)
        fail(path);
}

} // namespace

void makeCacheInstallation(const QString& root, KorvoUser* user)
{
    const QString templates = root + QStringLiteral("/data/Bon_commandes");
    if (!QDir().mkpath(templates) || !QDir().mkpath(root + QStringLiteral("/cache")))
        fail(root);
    const QList<std::pair<QString, QByteArray>> files = {
        {QStringLiteral("bon_commande.docx"), QByteArrayLiteral("panel template bytes")},
        {QStringLiteral("bon_commande_affaire.docx"), QByteArrayLiteral("study template bytes")},
    };
    for (const auto& [name, content] : files) {
        QFile file(templates + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            fail(file.fileName());
        // Closed before dating, because a buffered write reaching the file later would set its
        // date to now.
        file.close();
        setDate(file.fileName());
    }
    // Dated last, since creating a file in a folder changes the folder's own date.
    setDate(templates);
    user->standardPaths()->setUserFolder(KorvoStandardPaths::InstallationDataFolder, root + QStringLiteral("/data"));
    user->standardPaths()->setUserFolder(KorvoStandardPaths::CacheFolder, root + QStringLiteral("/cache"));
}

QString cacheFile(const QString& root)
{
    return root + QStringLiteral("/cache/bon_commandes.cache");
}

} // namespace SumalsFuzz
