#pragma once

#include <QString>

class KorvoUser;

namespace SumalsFuzz {

// An installation folder under `root` whose "Bon_commandes" holds the two order-form templates,
// with every date in it fixed, and a cache folder beside it; both set as the user's folders.
// The fixed dates make a cache file written over one such folder current for any other, so
// that the seeds made in one process are read past their date in the fuzzing one.
void makeCacheInstallation(const QString& root, KorvoUser* user);

// The cache file that the template cache of such a user reads and writes.
QString cacheFile(const QString& root);

} // namespace SumalsFuzz
