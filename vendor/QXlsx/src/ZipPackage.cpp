/*
 * Opens a zip package and inflates its parts into memory within the given limits. open() checks
 * the file and its directory first and fills a name table; contains() and read() look names up
 * there, so open() must come before them. Each successful read() uses up part of a budget shared
 * by the whole package, and failures leave their text in m_error.
 */
#include "ZipPackage.h"

#include <QFileInfo>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

namespace QXlsx {

namespace {

constexpr quint16 EncryptedFlag = 0x1;
constexpr qint64 ReadChunk = 1 << 16;

} // namespace

ZipPackage::ZipPackage(const ReadLimits &limits) : m_limits(limits)
{
}

// Defined here because the header only forward-declares QuaZip, and unique_ptr needs the full type
// to delete it.
ZipPackage::~ZipPackage() = default;

bool ZipPackage::fail(const QString &message)
{
    m_error = message;
    return false;
}

bool ZipPackage::open(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return fail(QStringLiteral("the file does not exist"));
    if (!info.isFile())
        return fail(QStringLiteral("not a file"));
    if (info.size() > m_limits.maxFileSize)
        return fail(QStringLiteral("the file is larger than %1 bytes").arg(m_limits.maxFileSize));

    m_zip = std::make_unique<QuaZip>(fileName);
    if (!m_zip->open(QuaZip::mdUnzip))
        return fail(QStringLiteral("not a zip package (error %1)").arg(m_zip->getZipError()));
    const int count = m_zip->getEntriesCount();
    if (count < 0)
        return fail(QStringLiteral("the package directory cannot be read"));
    if (count > m_limits.maxEntries)
        return fail(QStringLiteral("the package holds more than %1 entries").arg(m_limits.maxEntries));

    const QList<QuaZipFileInfo64> entries = m_zip->getFileInfoList64();
    if (entries.size() != count)
        return fail(QStringLiteral("the package directory is damaged"));
    for (const QuaZipFileInfo64 &entry : entries) {
        if (entry.flags & EncryptedFlag)
            return fail(QStringLiteral("the entry %1 is encrypted").arg(entry.name));
        if (entry.uncompressedSize > quint64(m_limits.maxPartSize))
            return fail(QStringLiteral("the entry %1 is larger than %2 bytes").arg(entry.name).arg(m_limits.maxPartSize));
        // If two entries differ only in case, the later one takes the key.
        m_entries.insert(entry.name.toLower(), entry.name);
    }
    return true;
}

bool ZipPackage::contains(const QString &partName) const
{
    return m_entries.contains(partName.toLower());
}

bool ZipPackage::read(const QString &partName, QByteArray *out)
{
    // Without an open package the table is empty, so this returns before m_zip is used.
    const QString name = m_entries.value(partName.toLower());
    if (name.isEmpty())
        return fail(QStringLiteral("the part %1 is missing").arg(partName));
    if (!m_zip->setCurrentFile(name, QuaZip::csSensitive))
        return fail(QStringLiteral("the part %1 cannot be found in the package").arg(partName));
    QuaZipFile file(m_zip.get());
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("the part %1 cannot be opened (error %2)").arg(partName).arg(file.getZipError()));

    out->clear();
    // The tighter of the two limits applies; the message below is chosen by which one it was.
    const qint64 limit = std::min(m_limits.maxPartSize, m_limits.maxTotalSize - m_totalRead);
    for (;;) {
        const qint64 room = limit - out->size();
        // Asks for one byte more than may still come, so that an excess shows. With a limit of 100
        // and 100 bytes read, room is 0 and one byte is requested: an empty chunk means the part
        // fits, a byte means it is too large.
        const QByteArray chunk = file.read(std::min(ReadChunk, room + 1));
        if (chunk.isEmpty())
            break;
        if (chunk.size() > room) {
            file.close();
            out->clear();
            if (limit < m_limits.maxPartSize)
                return fail(QStringLiteral("the package's parts are larger than %1 bytes in all").arg(m_limits.maxTotalSize));
            return fail(QStringLiteral("the part %1 is larger than %2 bytes").arg(partName).arg(m_limits.maxPartSize));
        }
        out->append(chunk);
    }
    // An empty chunk ends the loop on an error as well as at the end of the part, so the error
    // code tells them apart. It is taken before close(), which sets its own, such as for a wrong
    // checksum.
    const bool readFailed = file.getZipError() != UNZ_OK;
    file.close();
    if (readFailed || file.getZipError() != UNZ_OK) {
        out->clear();
        return fail(QStringLiteral("the part %1 is damaged").arg(partName));
    }
    m_totalRead += out->size();
    return true;
}

} // namespace QXlsx
