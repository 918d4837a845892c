// Writes the seed of the template-cache target into the folder given as argument: the cache
// file that the template cache itself writes over the fixed template folder.
#include "CacheInstallation.h"
#include "FuzzFiles.h"

#include "KorvoUser.h"
#include "OrderFormCache.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QDir folder = SumalsFuzz::seedFolder(argc, argv);
    const QTemporaryDir root;
    KorvoUser user;
    SumalsFuzz::makeCacheInstallation(root.path(), &user);
    {
        const OrderFormCache cache(&user);
    }
    const QString seed = folder.filePath(QStringLiteral("bon_commandes.cache"));
    QFile::remove(seed);
    if (!QFile::copy(SumalsFuzz::cacheFile(root.path()), seed)) {
        std::fprintf(stderr, "the template cache wrote no cache file\n");
        return 1;
    }
    return 0;
}
