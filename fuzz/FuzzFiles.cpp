/*
 * Gives each process a private work folder, writes inputs into it on request and keeps Qt's
 * messages quiet. The first call for the folder does the set-up: it makes it, redirects temporary
 * files, silences messages and registers the removal. Later calls only return the path.
 */
#include "FuzzFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace SumalsFuzz {

void silenceMessages()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "fatal: %s\n", qPrintable(message));
            std::abort();
        }
    });
}

QString workFolder()
{
    static const QString folder = [] {
        const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        // The process id keeps fuzzing processes that run side by side out of each other's files.
        const QString path = QStringLiteral("%1/sumals-fuzz-%2").arg(base).arg(getpid());
        if (!QDir().mkpath(path + QStringLiteral("/tmp"))) {
            std::fprintf(stderr, "cannot make the work folder %s\n", qPrintable(path));
            std::abort();
        }
        qputenv("TMPDIR", QFile::encodeName(path + QStringLiteral("/tmp")));
        silenceMessages();
        // Removed when the run ends normally; the folder's own copy of the path outlives the
        // static, which is destroyed before this runs.
        static const QString* const removed = new QString(path);
        // Exit handlers do not run on abort, so a crashed run leaves its folder and last input
        // behind.
        std::atexit([] { QDir(*removed).removeRecursively(); });
        return path;
    }();
    return folder;
}

QString writeInput(const QString& path, const std::uint8_t* data, std::size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size)) {
        std::fprintf(stderr, "cannot write the input to %s\n", qPrintable(path));
        std::abort();
    }
    // The file object is closed on return, so the whole input is on file before the caller opens
    // the path.
    return path;
}

QDir seedFolder(int argc, char** argv)
{
    // The count is tested first, so argv[1] is read only when it exists.
    if (argc != 2 || !QDir().mkpath(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argc > 0 ? argv[0] : "seeds");
        std::exit(2);
    }
    return QDir(QString::fromLocal8Bit(argv[1]));
}

} // namespace SumalsFuzz
