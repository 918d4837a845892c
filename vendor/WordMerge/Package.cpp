/*
 * Loads a zip package into an ordered list of named byte arrays and writes such a list out as a
 * new zip. read() unpacks the entries one after another through readEntry() and passes it the
 * smaller of the limit per entry and what is left of the total. Lookups by name are linear scans
 * of the list, and toZip() writes the entries in the order of that same list. Failures are thrown
 * as MergeError, so a half-read package never reaches a caller.
 */
#include "Package.h"

#include "MergeError.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include <QBuffer>
#include <QFileInfo>
#include <QSet>

namespace WordMerge {

namespace {

constexpr qint64 readChunkBytes = 64 * 1024;

// Reads the current entry of `zip`, never more than `limit` bytes, whatever its header claims.
QByteArray readEntry(QuaZip& zip, const QuaZipFileInfo64& info, qint64 limit)
{
    if (static_cast<qint64>(info.uncompressedSize) > limit)
        throw MergeError(QStringLiteral("entry %1 is larger than %2 bytes").arg(info.name, QString::number(limit)));
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        throw MergeError(QStringLiteral("open entry %1: zip error %2").arg(info.name, QString::number(file.getZipError())));
    QByteArray data;
    data.reserve(static_cast<qsizetype>(info.uncompressedSize));
    while (true) {
        const QByteArray chunk = file.read(readChunkBytes);
        if (chunk.isEmpty())
            break;
        data += chunk;
        // The header may state less than the entry unpacks to, so the real size is checked after
        // each chunk; `data` passes the limit by at most one chunk before the throw.
        if (data.size() > limit)
            throw MergeError(QStringLiteral("entry %1 is larger than %2 bytes").arg(info.name, QString::number(limit)));
    }
    // An empty chunk means either the end of the entry or a failed read, and the zip error tells
    // them apart. It is saved here because close() sets it anew.
    const bool readFailed = file.getZipError() != UNZ_OK;
    file.close();
    // Closing checks the entry's CRC: a corrupt entry is reported here.
    if (readFailed || file.getZipError() != UNZ_OK)
        throw MergeError(QStringLiteral("entry %1 is corrupt").arg(info.name));
    return data;
}

} // namespace

Package Package::read(const QString& path)
{
    const QFileInfo fileInfo(path);
    if (!fileInfo.isFile())
        throw MergeError(QStringLiteral("no such file"));
    if (fileInfo.size() > maxTotalBytes)
        throw MergeError(QStringLiteral("the file is larger than %1 bytes").arg(maxTotalBytes));

    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        throw MergeError(QStringLiteral("not a zip package (zip error %1)").arg(zip.getZipError()));
    if (zip.getEntriesCount() > maxEntries)
        throw MergeError(QStringLiteral("more than %1 entries").arg(maxEntries));

    Package package;
    QSet<QString> names;
    qint64 total = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            throw MergeError(QStringLiteral("unreadable entry header (zip error %1)").arg(zip.getZipError()));
        // find() stops at the first match, so a second entry of the same name could be neither
        // read nor replaced, yet toZip() would write it.
        if (names.contains(info.name))
            throw MergeError(QStringLiteral("entry %1 appears twice").arg(info.name));
        names.insert(info.name);
        // Checked before the entry is unpacked, so the entry that breaks the limit costs no
        // memory.
        if (package.m_entries.size() >= maxEntries)
            throw MergeError(QStringLiteral("more than %1 entries").arg(maxEntries));
        // With 120 MiB already read, the next entry may hold 8 MiB, not the usual 32; once the
        // total is used up, just empty entries still pass.
        QByteArray data = readEntry(zip, info, qMin(maxEntryBytes, maxTotalBytes - total));
        total += data.size();
        package.m_entries.append({info.name, std::move(data), info.dateTime});
    }
    // goToNextFile() returns false at the end of the directory and on an error alike; the zip
    // error is what separates the two.
    if (zip.getZipError() != UNZ_OK)
        throw MergeError(QStringLiteral("corrupt zip directory (zip error %1)").arg(zip.getZipError()));
    if (package.m_entries.isEmpty())
        throw MergeError(QStringLiteral("empty zip package"));
    return package;
}

QByteArray Package::toZip() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        throw MergeError(QStringLiteral("create zip (zip error %1)").arg(zip.getZipError()));
    for (const Entry& entry : m_entries) {
        QuaZipFile file(&zip);
        QuaZipNewInfo info(entry.name);
        // An entry without a valid time keeps the one QuaZipNewInfo starts with.
        if (entry.modified.isValid())
            info.dateTime = entry.modified;
        if (!file.open(QIODevice::WriteOnly, info) || file.write(entry.data) != entry.data.size()) {
            throw MergeError(QStringLiteral("write entry %1 (zip error %2)").arg(entry.name, QString::number(file.getZipError())));
        }
        // close() finishes the compressed data and returns nothing, so a failure shows up in the
        // zip error alone.
        file.close();
        if (file.getZipError() != ZIP_OK)
            throw MergeError(QStringLiteral("write entry %1 (zip error %2)").arg(entry.name, QString::number(file.getZipError())));
    }
    // Closing writes the central directory; the buffer is a complete zip only after this, so it
    // must come before buffer.data().
    zip.close();
    if (zip.getZipError() != ZIP_OK)
        throw MergeError(QStringLiteral("close zip (zip error %1)").arg(zip.getZipError()));
    return buffer.data();
}

// The pointer aims into m_entries and holds until the list next changes. Names are compared
// exactly, case included.
const Package::Entry* Package::find(const QString& name) const
{
    for (const Entry& entry : m_entries) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

bool Package::contains(const QString& name) const
{
    return find(name) != nullptr;
}

// The reference points into the entry, so it must not be kept across a setData(), which may
// replace or move the bytes.
const QByteArray& Package::data(const QString& name) const
{
    const Entry* entry = find(name);
    if (!entry)
        throw MergeError(QStringLiteral("no part %1").arg(name));
    return entry->data;
}

// A replaced part keeps its position and its old time; a new one goes to the end of the package
// with the current time.
void Package::setData(const QString& name, const QByteArray& data)
{
    for (Entry& entry : m_entries) {
        if (entry.name == name) {
            entry.data = data;
            return;
        }
    }
    m_entries.append({name, data, QDateTime::currentDateTime()});
}

} // namespace WordMerge
