#pragma once

#include <QString>

// Names of the files an export writes.
namespace Exporter {

// `name` ending in a dot and `extension` (given without its dot, compared without regard to
// case); otherwise `name` with them appended. Unchanged when the extension is empty.
QString completeFileName(const QString& name, const QString& extension);

// A piece of study data (a study or panel name, a reference) made safe as part of a file
// name: path separators, the characters Windows forbids in names (: * ? " < > |) and control
// characters become "_", so that the name never leads out of the folder it is put in; a part
// that Windows takes for a device (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, any case, with or
// without an extension) gets a "_" after the device name ("CON_", "aux_.txt").
QString fileNamePart(const QString& text);

} // namespace Exporter
