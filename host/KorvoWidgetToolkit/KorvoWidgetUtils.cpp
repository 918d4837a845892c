#include "KorvoWidgetUtils.h"

#include <QDir>
#include <QFileInfo>

namespace KorvoWidgetUtils {

namespace {

// Above this many tries the path is handed back as it is: the caller's write then fails with
// the system's own error instead of the search running on.
constexpr int MaximumAlternatives = 999;

bool canWriteTo(const QFileInfo &info)
{
    return !info.exists() || (info.isFile() && info.isWritable());
}

} // namespace

QString getAvailableFileName(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QFileInfo info(path);
    if (canWriteTo(info))
        return path;
    const QString suffix = info.completeSuffix();
    const QString base = suffix.isEmpty() ? info.fileName() : info.fileName().chopped(suffix.size() + 1);
    const QDir folder = info.dir();
    for (int n = 2; n <= MaximumAlternatives; ++n) {
        QString name = QStringLiteral("%1 (%2)").arg(base).arg(n);
        if (!suffix.isEmpty())
            name += u'.' + suffix;
        const QString candidate = folder.filePath(name);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return path;
}

} // namespace KorvoWidgetUtils
