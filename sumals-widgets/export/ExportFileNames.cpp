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

// The length of the device name that `part` opens on Windows (CON, PRN, AUX, NUL, COM1 to
// COM9, LPT1 to LPT9, any case), 0 when it names none. Windows reads a name up to its first dot,
// trailing spaces left out, so "con", "Con.txt" and "con .csv" all name the console.
qsizetype deviceNameLength(const QString& part)
{
    QStringView base(part);
    const qsizetype dot = base.indexOf(u'.');
    if (dot >= 0)
        base = base.left(dot);
    while (base.endsWith(u' '))
        base.chop(1);
    static constexpr QLatin1StringView plain[] = {QLatin1StringView("CON"), QLatin1StringView("PRN"),
                                                  QLatin1StringView("AUX"), QLatin1StringView("NUL")};
    for (QLatin1StringView device : plain) {
        if (base.compare(device, Qt::CaseInsensitive) == 0)
            return base.size();
    }
    const bool port = base.size() == 4 && base.at(3) >= u'1' && base.at(3) <= u'9'
                      && (base.startsWith(QLatin1StringView("COM"), Qt::CaseInsensitive)
                          || base.startsWith(QLatin1StringView("LPT"), Qt::CaseInsensitive));
    return port ? base.size() : 0;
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
    // "CON_" or "aux_.txt" is an ordinary file.
    if (const qsizetype device = deviceNameLength(part))
        part.insert(device, u'_');
    return part;
}

} // namespace Exporter
