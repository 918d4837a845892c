#pragma once

#include <QXlsx/CellRange.h>
#include <QXlsx/Format.h>
#include <QXlsx/ReadLimits.h>
#include <QXlsx/qxlsx_export.h>

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace QXlsx {

enum class SheetType { Worksheet };

class DocumentPrivate;

// An .xlsx workbook held in memory: made empty and filled with write(), or read whole from a
// file, and saved with saveAs(). Rows and columns are numbered from 1; every cell operation
// works on the current sheet, which addSheet() and selectSheet() choose.
//
// Cells hold text, booleans and numbers. Text is always stored as text, never as a formula or
// a link, whatever it begins with. Values the format cannot hold exactly are refused (write()
// returns false): NaN and infinities, integers beyond 2^53 that a double would round, text
// longer than 32,767 characters, and types other than text, booleans and numbers.
//
// Reading accepts shared and inline strings, numbers, booleans, cached formula results and the
// sheets in workbook order; the file's active sheet becomes current. A file that does not read
// as a workbook, or goes beyond ReadLimits, gives an empty document with no sheets and
// errorString() saying why.
class QXLSX_EXPORT Document : public QObject
{
    Q_OBJECT

public:
    explicit Document(QObject *parent = nullptr);
    explicit Document(const QString &fileName, QObject *parent = nullptr);
    Document(const QString &fileName, const ReadLimits &limits, QObject *parent = nullptr);
    ~Document() override;

    // Adds a worksheet and makes it current. An empty name gives the first free "SheetN".
    // False for a name a sheet cannot have (empty after all, longer than 31 characters, one of
    // []:*?/\ or a control character, an apostrophe first or last, "History") or one that an
    // existing sheet already has, compared without regard to case.
    bool addSheet(const QString &name = QString(), SheetType type = SheetType::Worksheet);
    bool selectSheet(const QString &name);
    bool selectSheet(int index);
    QStringList sheetNames() const;
    QString currentSheetName() const;
    static bool isValidSheetName(const QString &name);

    // Width in characters of the columns firstColumn to lastColumn (0 to 255).
    bool setColumnWidth(int firstColumn, int lastColumn, double width);
    bool setColumnWidth(int column, double width) { return setColumnWidth(column, column, width); }
    // The width the column was given or read with; 0 when it keeps the sheet's default.
    double columnWidth(int column) const;

    // Writes a value with a format into the current sheet, adding "Sheet1" first when the
    // workbook has no sheet. An invalid or null value empties the cell (keeping the format
    // when it is not the default one).
    bool write(int row, int column, const QVariant &value, const Format &format = Format());
    QVariant read(int row, int column) const;
    Format cellFormat(int row, int column) const;
    // The rows and columns of the current sheet that hold values; invalid when there are none.
    CellRange dimension() const;

    // Writes the workbook to fileName, replacing an existing file only once the new one is
    // complete. The current sheet is the one the file opens on.
    bool saveAs(const QString &fileName);

    // Why the last load or save failed; empty after success.
    QString errorString() const;

private:
    std::unique_ptr<DocumentPrivate> d;
};

} // namespace QXlsx
