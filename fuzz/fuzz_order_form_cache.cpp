// Reads arbitrary bytes as the order-form template cache file of the user's cache folder: the
// template cache is made for a user whose template folder has not changed since the seeds'
// cache files were written, and the templates it then holds are copied out as the exporters
// copy them. A cache file that cannot be used makes the cache read the folder instead; only a
// crash, a sanitizer report, a hang or exhausted memory is a fault.
#include "CacheInstallation.h"
#include "FuzzFiles.h"

#include "KorvoUser.h"
#include "OrderFormCache.h"

#include <QFile>

#include <cstdlib>

namespace {

QString installationRoot()
{
    return SumalsFuzz::workFolder() + QStringLiteral("/installation");
}

KorvoUser* fuzzUser()
{
    static KorvoUser* const user = [] {
        auto* made = new KorvoUser();
        SumalsFuzz::makeCacheInstallation(installationRoot(), made);
        return made;
    }();
    return user;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KorvoUser* user = fuzzUser();
    SumalsFuzz::writeInput(SumalsFuzz::cacheFile(installationRoot()), data, size);

    const OrderFormCache cache(user);
    for (const QString& name : {QStringLiteral("bon_commande"), QStringLiteral("bon_commande_affaire"), QString()}) {
        const OrderFormCache::FileDeleter copy = cache.file(name);
        if (!copy.path().isEmpty() && !QFile::exists(copy.path()))
            std::abort();
    }
    return 0;
}
