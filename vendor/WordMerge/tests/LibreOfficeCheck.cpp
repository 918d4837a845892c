/*
 * Runs soffice as a child process and judges the conversion by its exit code, its output and the
 * PDF on disk. On failure `error` gets a message and the returned path is empty.
 */
#include "LibreOfficeCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
constexpr int conversionTimeoutMs = 180 * 1000;
}

QString convertWithLibreOffice(const QString& docx, const QString& outDir, QString* error)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        *error = QStringLiteral("soffice not found");
        return {};
    }
    QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/wordmerge-lo-XXXXXX"));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
                            QStringLiteral("--norestore"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                            QStringLiteral("--outdir"), outDir, docx});
    // Also false when soffice could not be started, so both cases end in the same message.
    if (!process.waitForFinished(conversionTimeoutMs)) {
        process.kill();
        // The profile folder is deleted on return, so the killed process has to be gone first.
        process.waitForFinished();
        *error = QStringLiteral("soffice did not finish");
        return {};
    }
    const QString output = QString::fromUtf8(process.readAll());
    // The PDF takes the input's name without its last suffix: `a.b.docx` gives `a.b.pdf`.
    const QString pdf = QDir(outDir).filePath(QFileInfo(docx).completeBaseName() + QStringLiteral(".pdf"));
    if (process.exitCode() != 0 || !QFileInfo(pdf).isFile() || QFileInfo(pdf).size() == 0
        || output.contains(QLatin1String("Error"), Qt::CaseInsensitive)) {
        *error = QStringLiteral("soffice exit %1: %2").arg(QString::number(process.exitCode()), output.trimmed());
        return {};
    }
    return pdf;
}
