/*
 * Keeps cells sparsely: an ordered map leads from row number to a vector of cells sorted by
 * column, with one cell per column. The binary searches depend on that order, and setCell() keeps
 * it, with short cuts for data that arrives row by row and left to right. Formats are stored once
 * in a list and cells refer to them by index. Limits are not checked here, so callers must pass
 * valid rows and columns.
 */
#include "Workbook.h"

#include <algorithm>

namespace QXlsx {

namespace {

bool columnBefore(const Cell &cell, int column)
{
    return cell.column < column;
}

} // namespace

// Creates the row when it is missing, which is why lookups and removals use find() instead.
std::vector<Cell> &Worksheet::rowCells(int row)
{
    // Rows mostly arrive in order: the last row, or a new one after it, is the common case.
    if (!m_rows.empty()) {
        auto last = std::prev(m_rows.end());
        if (last->first == row)
            return last->second;
        if (last->first < row) {
            auto added = m_rows.emplace_hint(m_rows.end(), row, std::vector<Cell>());
            // The previous row's size is a guess at this one's, to save regrowing the vector.
            added->second.reserve(last->second.size());
            return added->second;
        }
    }
    return m_rows[row];
}

void Worksheet::setCell(int row, int column, const QVariant &value, int format)
{
    std::vector<Cell> &cells = rowCells(row);
    // Cells mostly arrive in column order: appending is the common case.
    if (cells.empty() || cells.back().column < column) {
        cells.push_back(Cell{column, value, format});
        return;
    }
    // With cells in columns 1, 3 and 7, column 5 is inserted before 7, while column 3 is
    // overwritten in place.
    auto it = std::lower_bound(cells.begin(), cells.end(), column, columnBefore);
    if (it != cells.end() && it->column == column) {
        it->value = value;
        it->format = format;
    } else {
        cells.insert(it, Cell{column, value, format});
    }
}

void Worksheet::removeCell(int row, int column)
{
    auto rowIt = m_rows.find(row);
    if (rowIt == m_rows.end())
        return;
    std::vector<Cell> &cells = rowIt->second;
    auto it = std::lower_bound(cells.begin(), cells.end(), column, columnBefore);
    if (it != cells.end() && it->column == column)
        cells.erase(it);
    // Dropping an emptied row keeps the map to rows that hold cells.
    if (cells.empty())
        m_rows.erase(rowIt);
}

// The pointer leads into the row's vector, so a later write or removal in that row can invalidate
// it.
const Cell *Worksheet::cell(int row, int column) const
{
    auto rowIt = m_rows.find(row);
    if (rowIt == m_rows.end())
        return nullptr;
    const std::vector<Cell> &cells = rowIt->second;
    auto it = std::lower_bound(cells.begin(), cells.end(), column, columnBefore);
    return it != cells.end() && it->column == column ? &*it : nullptr;
}

double Worksheet::columnWidth(int column) const
{
    auto it = m_columnWidths.find(column);
    return it == m_columnWidths.end() ? 0.0 : it->second;
}

CellRange Worksheet::usedRange() const
{
    // Rows start at 1, so firstRow 0 means no value found yet; firstColumn starts past the limit
    // so that the first value lowers it.
    int firstRow = 0, lastRow = 0, firstColumn = MaxColumn + 1, lastColumn = 0;
    for (const auto &[row, cells] : m_rows) {
        for (const Cell &cell : cells) {
            if (!cell.value.isValid())
                continue;
            if (firstRow == 0)
                firstRow = row;
            // The map runs in ascending order, so the last assignment is the highest row. Values
            // in B2 and D5 give rows 2 to 5 and columns 2 to 4.
            lastRow = row;
            firstColumn = std::min(firstColumn, cell.column);
            lastColumn = std::max(lastColumn, cell.column);
        }
    }
    return firstRow == 0 ? CellRange() : CellRange(firstRow, firstColumn, lastRow, lastColumn);
}

int Workbook::formatIndex(const Format &format)
{
    // The default format is entry 0 from the start and is not in the hash, so it must be answered
    // here.
    if (format.isDefault())
        return 0;
    // Neighbouring cells mostly share their format.
    if (m_lastFormat >= 0 && m_formats[m_lastFormat] == format)
        return m_lastFormat;
    auto it = m_formatIndex.constFind(format);
    if (it != m_formatIndex.constEnd())
        return m_lastFormat = it.value();
    // Appending leaves earlier indexes unchanged, so cells already written keep their formats.
    m_formats.append(format);
    m_lastFormat = int(m_formats.size() - 1);
    m_formatIndex.insert(format, m_lastFormat);
    return m_lastFormat;
}

int Workbook::indexOf(const QString &name) const
{
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        if (m_sheets[i].name().compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

} // namespace QXlsx
