#pragma once

#include <QXlsx/ReadLimits.h>

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>

class QuaZip;

namespace QXlsx {

// The parts of an .xlsx package, read through QuaZip within ReadLimits: the package's size,
// its number of entries, each part's uncompressed size (counted while inflating, whatever the
// directory claims) and the total of all parts read. Part names are compared without regard
// to case, as the package format wants.
class ZipPackage
{
public:
    explicit ZipPackage(const ReadLimits &limits);
    ~ZipPackage();

    bool open(const QString &fileName);
    bool contains(const QString &partName) const;
    // The part's bytes; false with errorString() set when it is missing, damaged or too large.
    bool read(const QString &partName, QByteArray *out);
    QString errorString() const { return m_error; }

private:
    bool fail(const QString &message);

    ReadLimits m_limits;
    std::unique_ptr<QuaZip> m_zip;
    QHash<QString, QString> m_entries;   // lower-case name -> name in the package
    qint64 m_totalRead = 0;
    QString m_error;
};

} // namespace QXlsx
