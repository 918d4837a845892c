/*
 * Reads a cell reference in one pass, letters and then digits, and writes to the result only once
 * the whole text has proved valid.
 */
#include "CellReference.h"

#include "Workbook.h"

namespace QXlsx {

bool CellReference::parse(QStringView text, CellReference *out)
{
    qsizetype i = 0;
    qint64 column = 0;
    while (i < text.size() && text[i] >= u'A' && text[i] <= u'Z' && i < 3) {
        // Base 26 with A as 1: "BC" gives 2 * 26 + 3 = 55.
        column = column * 26 + (text[i].unicode() - u'A' + 1);
        ++i;
    }
    if (i == 0 || column > MaxColumn)
        return false;
    const qsizetype digitsStart = i;
    qint64 row = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && i - digitsStart < 8) {
        row = row * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    if (i == digitsStart || i != text.size() || row < 1 || row > MaxRow)
        return false;
    out->row = int(row);
    out->column = int(column);
    return true;
}

} // namespace QXlsx
