#include "ExportFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtDebug>

namespace Exporter {

namespace {

void warnFailure(const char* what, const QFileDevice& device)
{
    qWarning().noquote() << what << device.errorString();
}

} // namespace

ExportFileWriter::ExportFileWriter(const QString& path, ByteOrderMark bom)
    : m_path(path)
    , m_bom(bom)
{
}

// A QSaveFile destroyed without commit() removes its temporary file: nothing is replaced.
ExportFileWriter::~ExportFileWriter() = default;

bool ExportFileWriter::writeText(const QString& path, const QString& text)
{
    ExportFileWriter writer(path, ByteOrderMark::Without);
    if (!writer.open())
        return false;
    writer.stream() << text;
    return writer.commit();
}

bool ExportFileWriter::open()
{
    const QFileInfo info(m_path);
    // Only a regular file (or a new one) can be replaced atomically; renaming a temporary file
    // over a device node would destroy the device instead of writing to it.
    if (info.exists() && !info.isFile() && !info.isDir())
        m_device = std::make_unique<QFile>(m_path);
    else
        m_device = std::make_unique<QSaveFile>(m_path);

    if (!m_device->open(QIODevice::WriteOnly | QIODevice::Text)) {
        warnFailure("Failed to open file to save", *m_device);
        m_device.reset();
        return false;
    }
    m_stream.setDevice(m_device.get());
    m_stream.setEncoding(QStringConverter::Utf8);
    m_stream.setGenerateByteOrderMark(m_bom == ByteOrderMark::With);
    return true;
}

bool ExportFileWriter::commit()
{
    if (!m_device)
        return false;
    m_stream.flush();
    bool written = m_stream.status() == QTextStream::Ok;
    m_stream.setDevice(nullptr);

    if (written) {
        if (auto* saveFile = qobject_cast<QSaveFile*>(m_device.get()))
            written = saveFile->commit();
        else
            written = m_device->flush() && m_device->error() == QFileDevice::NoError;
    }
    if (!written)
        warnFailure("Failed to write file to save", *m_device);
    // Destroying an uncommitted QSaveFile removes its temporary file and leaves the target as
    // it was.
    m_device.reset();
    return written;
}

} // namespace Exporter
