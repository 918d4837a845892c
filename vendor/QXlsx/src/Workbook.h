#pragma once

#include <QXlsx/CellRange.h>
#include <QXlsx/Format.h>

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <map>
#include <vector>

namespace QXlsx {

// Row and column limits of the file format.
inline constexpr int MaxRow = 1048576;
inline constexpr int MaxColumn = 16384;
inline constexpr int MaxSheetNameLength = 31;
inline constexpr int MaxCellTextLength = 32767;

struct Cell
{
    int column;
    QVariant value;   // invalid for a cell that only carries a format
    int format;       // index into Workbook::formats
};

// One sheet: its name, its cells row by row (each row's cells sorted by column), and the
// widths given to single columns. Rows are sparse: a sheet with a cell at row 1,000,000 holds
// one row, not a million.
class Worksheet
{
public:
    explicit Worksheet(const QString &name) : m_name(name) {}

    const QString &name() const { return m_name; }
    const std::map<int, std::vector<Cell>> &rows() const { return m_rows; }
    const std::map<int, double> &columnWidths() const { return m_columnWidths; }

    void setCell(int row, int column, const QVariant &value, int format);
    void removeCell(int row, int column);
    const Cell *cell(int row, int column) const;
    void setColumnWidth(int column, double width) { m_columnWidths[column] = width; }
    double columnWidth(int column) const;
    CellRange usedRange() const;

private:
    std::vector<Cell> &rowCells(int row);

    QString m_name;
    std::map<int, std::vector<Cell>> m_rows;
    std::map<int, double> m_columnWidths;
};

// The whole workbook: its sheets in order, the distinct formats its cells use (entry 0 is
// the default format) and the index of the current sheet (-1 while there is none).
class Workbook
{
public:
    Workbook() : m_formats{Format()} {}

    std::vector<Worksheet> &sheets() { return m_sheets; }
    const std::vector<Worksheet> &sheets() const { return m_sheets; }
    const QList<Format> &formats() const { return m_formats; }
    int formatIndex(const Format &format);

    int current() const { return m_current; }
    void setCurrent(int index) { m_current = index; }
    Worksheet *currentSheet() { return m_current >= 0 ? &m_sheets[size_t(m_current)] : nullptr; }
    const Worksheet *currentSheet() const { return m_current >= 0 ? &m_sheets[size_t(m_current)] : nullptr; }
    int indexOf(const QString &name) const;

private:
    std::vector<Worksheet> m_sheets;
    QList<Format> m_formats;
    QHash<Format, int> m_formatIndex;
    int m_lastFormat = -1;   // the format found last, tried first
    int m_current = -1;
};

} // namespace QXlsx
