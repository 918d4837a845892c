#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// Readers of .xlsx files that none of us wrote, for tests to check our workbooks against:
// Python's openpyxl and LibreOffice Calc, both run as separate processes.
namespace QXlsxTest {

struct OutsideCell
{
    int row = 0;
    int column = 0;
    QString type;           // openpyxl's data type: "s" text, "n" number, "b" boolean, ...
    QVariant value;
    QString numberFormat;   // "General" for the default format
    QString horizontal;     // alignment; empty for the default
};

struct OutsideSheet
{
    QString name;
    QList<OutsideCell> cells;          // the cells that hold a value, row by row
    QMap<QString, double> widths;      // column letter -> width, for columns given one

    const OutsideCell *cell(int row, int column) const;
};

struct OutsideWorkbook
{
    QList<OutsideSheet> sheets;
    int active = -1;
    QString error;                     // empty when openpyxl read the file

    QStringList sheetNames() const;
};

// What openpyxl reads from the file.
OutsideWorkbook readWithOpenpyxl(const QString &fileName);

// Every sheet of the file as LibreOffice Calc shows it, converted to CSV: sheet name -> rows
// of cell texts, numbers formatted by their cells' number formats. Empty, with *error set,
// when the conversion fails. Each call uses a private LibreOffice profile, so tests can run
// side by side.
QMap<QString, QList<QStringList>> readWithLibreOffice(const QString &fileName, QString *error);

// Converts a file with LibreOffice to another format ("xlsx", ...) in outDir; the path of the
// converted file, or empty with *error set.
QString convertWithLibreOffice(const QString &fileName, const QString &format, const QString &outDir, QString *error);

} // namespace QXlsxTest
