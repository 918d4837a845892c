#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace WordMerge {

// The parts of a zip package (a .docx), in the package's order, held in memory. Reading is
// bounded: a template is a small file, and a package beyond these limits is refused rather than
// unpacked (a zip bomb must not fill the memory).
class Package
{
public:
    static constexpr int maxEntries = 1000;
    static constexpr qint64 maxEntryBytes = 32 * 1024 * 1024;
    static constexpr qint64 maxTotalBytes = 128 * 1024 * 1024;

    struct Entry
    {
        QString name;
        QByteArray data;
        QDateTime modified;
    };

    // Throws MergeError when the file cannot be read, is no zip, is corrupt or is beyond the
    // limits.
    static Package read(const QString& path);

    // The package as zip bytes; throws MergeError when the zip cannot be built.
    QByteArray toZip() const;

    bool contains(const QString& name) const;
    // The content of `name`; throws MergeError when there is no such part.
    const QByteArray& data(const QString& name) const;
    void setData(const QString& name, const QByteArray& data);

    const QList<Entry>& entries() const { return m_entries; }

private:
    const Entry* find(const QString& name) const;

    QList<Entry> m_entries;
};

} // namespace WordMerge
