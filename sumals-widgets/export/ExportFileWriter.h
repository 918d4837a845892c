#pragma once

#include <QString>
#include <QTextStream>

#include <memory>

class QFileDevice;

namespace Exporter {

// One export file being written, in text mode (each "\n" becomes the platform's line end) and
// UTF-8 through a QTextStream.
//
// A regular file is written to a temporary file beside it and only replaces the previous file
// once everything was written and flushed (QSaveFile), so a failed export never leaves a
// half-written file behind. A path that names an existing device or pipe (a printer port,
// /dev/full) is written directly, since it cannot be replaced.
//
// Failures give a Qt warning: "Failed to open file to save" or "Failed to write file to save",
// each followed by the file's error string.
class ExportFileWriter
{
public:
    enum class ByteOrderMark { Without, With };

    ExportFileWriter(const QString& path, ByteOrderMark bom);
    // Writes `text` as the whole file, without byte-order mark; false after the warning.
    static bool writeText(const QString& path, const QString& text);

    ~ExportFileWriter();
    ExportFileWriter(const ExportFileWriter&) = delete;
    ExportFileWriter& operator=(const ExportFileWriter&) = delete;

    // Opens the file; false (after the warning) when it cannot be opened for writing.
    bool open();
    // The stream to write to; valid between a successful open() and commit().
    QTextStream& stream() { return m_stream; }
    // Flushes everything and puts the file in place; false (after the warning) when any write
    // failed, in which case an existing regular file keeps its previous content.
    bool commit();

private:
    QString m_path;
    ByteOrderMark m_bom;
    std::unique_ptr<QFileDevice> m_device;
    QTextStream m_stream;
};

} // namespace Exporter
