#pragma once

#include <QString>

// Converts `docx` to PDF with LibreOffice Writer, headless, in a private profile (so that tests
// running side by side do not share one), into `outDir`. Returns the PDF's path, or an empty
// text with `error` set when LibreOffice is missing, fails or writes no PDF.
QString convertWithLibreOffice(const QString& docx, const QString& outDir, QString* error);
