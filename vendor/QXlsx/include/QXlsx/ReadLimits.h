#pragma once

#include <QtGlobal>

namespace QXlsx {

// What a workbook read from outside may hold at the most. A file that goes beyond any of these
// is refused with an error instead of being read, so that a damaged or hostile file can
// neither exhaust memory nor keep the reader busy for long. Row and column numbers are also
// held to the format's own limits (1,048,576 rows, 16,384 columns).
struct ReadLimits
{
    qint64 maxFileSize = qint64(256) << 20;        // the .xlsx package itself
    int maxEntries = 10000;                        // files inside the package
    qint64 maxPartSize = qint64(256) << 20;        // one file inside, uncompressed
    qint64 maxTotalSize = qint64(1) << 30;         // all files read, uncompressed
    int maxSheets = 1024;
    int maxRows = 1048576;                         // highest row number, and rows per sheet
    qint64 maxCells = 4000000;                     // cells of all sheets, shared strings too
};

} // namespace QXlsx
