#pragma once

#include <QString>

namespace QXlsx {

class Workbook;

// Writes a Workbook to an .xlsx file through libxlsxwriter. The package is built in a
// temporary file and copied into place through QSaveFile, so a failed save leaves an existing
// file as it was.
class WorkbookWriter
{
public:
    bool write(const Workbook &workbook, const QString &fileName);
    QString errorString() const { return m_error; }

    // Text as a shared string must hold it: a literal "_xHHHH_" is what the format uses to
    // escape a character, so its "_" is itself escaped ("_x005F_"), and the two non-characters
    // U+FFFE and U+FFFF, which XML cannot carry, are escaped. libxlsxwriter escapes the control
    // characters itself.
    static QString escapedText(const QString &text);

private:
    bool fail(const QString &message);
    QString m_error;
};

} // namespace QXlsx
