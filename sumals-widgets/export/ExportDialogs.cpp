/*
 * Routes user and desktop interaction through one replaceable object. The file-level pointer holds
 * the installed replacement, and current() falls back on the Qt implementation while that pointer
 * is null. getSaveFileName() also goes through current(), so a replacement answers it too.
 */
#include "ExportDialogs.h"

#include "KorvoWidgetUtils.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace Exporter {

namespace {

class SystemDialogs final : public ExportDialogs
{
public:
    QString existingDirectory(QWidget* parent, const QString& caption, const QString& folder) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, folder, QFileDialog::ShowDirsOnly);
    }

    QString saveFileName(QWidget* parent, const QString& caption, const QString& proposedPath,
                         const QString& filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, proposedPath, filter);
    }

    void warning(QWidget* parent, const QString& caption, const QString& text) override
    {
        QMessageBox::warning(parent, caption, text);
    }

    void openFile(const QString& path) override
    {
        // fromLocalFile() builds a file URL from the path; parsed as a URL, a drive letter would
        // be read as the scheme.
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

// Not owned: whoever installs an object must call setCurrent(nullptr) before destroying it, or
// current() would return a dangling reference.
ExportDialogs* installed = nullptr;

} // namespace

ExportDialogs::~ExportDialogs() = default;

ExportDialogs& ExportDialogs::current()
{
    static SystemDialogs system;
    return installed ? *installed : system;
}

void ExportDialogs::setCurrent(ExportDialogs* dialogs)
{
    installed = dialogs;
}

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& proposedPath, const QString& filter)
{
    const QString chosen = ExportDialogs::current().saveFileName(parent, caption, proposedPath, filter);
    // A cancelled dialog returns here, so getAvailableFileName() is never given an empty path.
    if (chosen.isEmpty())
        return QString();
    return KorvoWidgetUtils::getAvailableFileName(chosen);
}

} // namespace Exporter
