#include "ExportFileNames.h"

namespace Exporter {

namespace {

bool isForbiddenInFileName(QChar c)
{
    static constexpr char16_t forbidden[] = u"/\\:*?\"<>|";
    if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control)
        return true;
    for (char16_t f : forbidden) {
        if (f != 0 && c == QChar(f))
            return true;
    }
    return false;
}

} // namespace

QString completeFileName(const QString& name, const QString& extension)
{
    if (extension.isEmpty())
        return name;
    const QString suffix = u'.' + extension;
    return name.endsWith(suffix, Qt::CaseInsensitive) ? name : name + suffix;
}

QString fileNamePart(const QString& text)
{
    QString part = text;
    for (QChar& c : part) {
        if (isForbiddenInFileName(c))
            c = u'_';
    }
    return part;
}

} // namespace Exporter
