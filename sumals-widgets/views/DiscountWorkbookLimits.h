#pragma once

#include <QXlsx/ReadLimits.h>

// A discount workbook holds one row per family: anything much larger is not one, and is
// refused before it is read whole.
inline QXlsx::ReadLimits discountWorkbookLimits()
{
    QXlsx::ReadLimits limits;
    limits.maxFileSize = qint64(16) << 20;
    limits.maxPartSize = qint64(64) << 20;
    limits.maxTotalSize = qint64(128) << 20;
    limits.maxEntries = 1000;
    limits.maxSheets = 16;
    limits.maxRows = 100000;
    limits.maxCells = 500000;
    return limits;
}
