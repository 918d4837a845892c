#pragma once

#include "sumalswidgets_export.h"

#include <QString>

class QWidget;

namespace Exporter {

// Everything the export window asks the user or the desktop: the folder and save-file
// dialogs, the message of a failed export and the opening of a written file. The window goes
// through current(); a test installs its own answers with setCurrent().
class ExportDialogs
{
public:
    virtual ~ExportDialogs();

    // The chosen folder, or an empty text when the user cancels.
    virtual QString existingDirectory(QWidget* parent, const QString& caption, const QString& folder) = 0;
    // The chosen path, or an empty text when the user cancels.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& proposedPath,
                                 const QString& filter) = 0;
    virtual void warning(QWidget* parent, const QString& caption, const QString& text) = 0;
    // Opens the file with the system's default application for its type.
    virtual void openFile(const QString& path) = 0;

    // The dialogs in use: the installed ones, else the system's.
    static ExportDialogs& current();
    // Installs `dialogs` (not owned) in place of the system's; null puts the system's back.
    static void setCurrent(ExportDialogs* dialogs);
};

// Shows the save-file dialog; an empty text when the user cancels, else the chosen path passed
// through KorvoWidgetUtils::getAvailableFileName.
SUMALSWIDGETS_EXPORT QString getSaveFileName(QWidget* parent, const QString& caption, const QString& proposedPath,
                                             const QString& filter);

} // namespace Exporter
