/*
 * Mutates a zip package for libFuzzer at entry level. mutateZip() unpacks the input into a list of
 * entries, changes that list once, packs it again and copies the result over the input buffer. If
 * unpacking or packing fails, or the result exceeds maxSize, libFuzzer's own mutation runs on the
 * original bytes instead. The buffer therefore stays untouched until a finished package is known
 * to fit.
 */
#include "ZipMutator.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstring>
#include <random>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace SumalsFuzz {

namespace {

// Entries larger than this are not unpacked: the package is then mutated as bytes.
constexpr qint64 maxUnpackedEntry = 1 << 20;

struct Entry
{
    QString name;
    QByteArray data;
};

// Fails on the first entry that cannot be read in full, and entries may then be partly filled, so
// the caller must not use the list after false.
bool unpack(const QByteArray& bytes, QList<Entry>* entries)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info) || static_cast<qint64>(info.uncompressedSize) > maxUnpackedEntry)
            return false;
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        // Reading one byte past the limit exposes an entry that holds more than its header
        // declares.
        Entry entry{info.name, file.read(maxUnpackedEntry + 1)};
        // Closing checks the CRC of the data read, so the error is asked for afterwards.
        file.close();
        if (file.getZipError() != UNZ_OK || entry.data.size() > maxUnpackedEntry)
            return false;
        entries->append(std::move(entry));
    }
    // The walk ends the same way after the last entry and on a failure; the zip error tells them
    // apart.
    return zip.getZipError() == UNZ_OK && !entries->isEmpty();
}

QByteArray pack(const QList<Entry>& entries, bool compress)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QuaZip zip(&buffer);
        if (!zip.open(QuaZip::mdCreate))
            return {};
        for (const Entry& entry : entries) {
            QuaZipFile file(&zip);
            if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.name), nullptr, 0, compress ? Z_DEFLATED : 0,
                           compress ? 1 : 0))
                return {};
            file.write(entry.data);
            file.close();
            if (file.getZipError() != ZIP_OK)
                return {};
        }
        // Closing writes the central directory, without which the buffer holds no readable
        // package.
        zip.close();
        if (zip.getZipError() != ZIP_OK)
            return {};
    }
    return buffer.data();
}

// Runs libFuzzer's own mutation over `bytes`, letting it grow up to `room` bytes more.
void mutateBytes(QByteArray* bytes, std::size_t room)
{
    // With 10 bytes and a room of 16, the buffer grows to 26, the mutator sees 10 used bytes, and
    // the final resize cuts to the length it returns.
    const std::size_t size = static_cast<std::size_t>(bytes->size());
    bytes->resize(static_cast<qsizetype>(size + room));
    const std::size_t mutated = LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(bytes->data()), size, size + room);
    bytes->resize(static_cast<qsizetype>(mutated));
}

} // namespace

std::size_t mutateZip(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned int seed)
{
    std::minstd_rand random(seed);
    QList<Entry> entries;
    // One mutation in four is made on the bytes, and so is every one of an input that is no
    // readable package.
    if (random() % 4 == 0 || !unpack(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), &entries))
        return LLVMFuzzerMutate(data, size, maxSize);

    // The modulo is sound because unpack() refuses a package without entries.
    const qsizetype chosen = static_cast<qsizetype>(random() % entries.size());
    // Of 32 values, 26 change content. With a single entry, 0 and 2 fall through to the renaming
    // branch.
    const unsigned int action = random() % 32;
    if (action == 0 && entries.size() > 1) {
        entries.removeAt(chosen);
    } else if (action == 1) {
        entries.insert(chosen, entries.at(chosen));
    } else if (action == 2 && entries.size() > 1) {
        entries.swapItemsAt(chosen, static_cast<qsizetype>(random() % entries.size()));
    } else if (action < 6) {
        QByteArray name = entries.at(chosen).name.toUtf8();
        mutateBytes(&name, 16);
        entries[chosen].name = QString::fromUtf8(name);
    } else {
        // The entry's content may grow by what the package's size leaves.
        const std::size_t room = maxSize > size ? maxSize - size : 0;
        mutateBytes(&entries[chosen].data, room);
    }

    // Entries are stored first; deflating is tried only when the stored package fails or is too
    // large.
    for (const bool compress : {false, true}) {
        const QByteArray packed = pack(entries, compress);
        if (!packed.isEmpty() && static_cast<std::size_t>(packed.size()) <= maxSize) {
            std::memcpy(data, packed.constData(), static_cast<std::size_t>(packed.size()));
            return static_cast<std::size_t>(packed.size());
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

} // namespace SumalsFuzz
