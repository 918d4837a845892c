#pragma once

#include <QString>

// Small file-name helpers of the host's widgets.
namespace KorvoWidgetUtils {

// The path a save dialog's choice should be written to: the path itself when no file is there
// or the file there may be replaced; when a file is there that cannot be written (read-only,
// or a folder of that name), the first free "name (2).ext", "name (3).ext", ... beside it.
QString getAvailableFileName(const QString &path);

} // namespace KorvoWidgetUtils
