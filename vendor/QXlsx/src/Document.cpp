/*
 * Checks what callers pass in before it reaches the in-memory Workbook, which stores values,
 * positions and the current index unchecked. A written value becomes text, bool or double through
 * storedValue(), and its format becomes an index into the workbook's format list. Cell operations
 * use the current sheet: writing a cell or a width adds a sheet when there is none, while reading
 * then answers with defaults. Loading and saving are left to WorkbookReader and WorkbookWriter,
 * whose messages end up in the one string that errorString() returns.
 */
#include <QXlsx/Document.h>

#include "Workbook.h"
#include "WorkbookReader.h"
#include "WorkbookWriter.h"

#include <QDebug>

#include <cmath>

namespace QXlsx {

namespace {

// Integers from -2^53 to 2^53 are the ones a double, and so a sheet cell, holds exactly.
constexpr qint64 LargestExactInteger = qint64(1) << 53;

bool exactInteger(qint64 value)
{
    // 2^53 + 1 = 9007199254740993 is the first integer refused; as a double it would become
    // 9007199254740992.
    return value >= -LargestExactInteger && value <= LargestExactInteger;
}

// The value as the workbook stores it (text as QString, numbers as double, bool), or an
// invalid variant with *ok false when the format cannot hold it as it is.
QVariant storedValue(const QVariant &value, bool *ok)
{
    *ok = true;
    // Leaving the switch by break means refusal; accepted values return from inside it.
    switch (value.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QChar: {
        const QString text = value.toString();
        // The limit applies to the escaped form, although the text is stored unescaped.
        if (WorkbookWriter::escapedText(text).size() > MaxCellTextLength)
            break;
        return text;
    }
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            break;
        return number;
    }
    // The char types count as small numbers here; only QChar is taken as text.
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::Char: {
        const qint64 number = value.toLongLong();
        if (!exactInteger(number))
            break;
        return double(number);
    }
    // Read as unsigned, because a value above the signed 64-bit range could turn negative in
    // toLongLong() and pass the check.
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar: {
        const quint64 number = value.toULongLong();
        if (number > quint64(LargestExactInteger))
            break;
        return double(number);
    }
    default:
        break;
    }
    *ok = false;
    return QVariant();
}

bool isBlank(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

} // namespace

class DocumentPrivate
{
public:
    Workbook workbook;
    QString error;

    // The reader fills the workbook member directly, so after a failure a fresh one replaces
    // whatever it had already put in.
    void load(const QString &fileName, const ReadLimits &limits)
    {
        WorkbookReader reader(limits);
        if (!reader.read(fileName, &workbook)) {
            workbook = Workbook();
            error = reader.errorString();
            qWarning().noquote() << "QXlsx::Document: cannot read" << fileName << ":" << error;
        }
    }
};

Document::Document(QObject *parent) : QObject(parent), d(std::make_unique<DocumentPrivate>())
{
}

Document::Document(const QString &fileName, QObject *parent) : Document(fileName, ReadLimits(), parent)
{
}

Document::Document(const QString &fileName, const ReadLimits &limits, QObject *parent)
    : QObject(parent), d(std::make_unique<DocumentPrivate>())
{
    // A constructor cannot return a result: callers learn of a failed load from errorString().
    d->load(fileName, limits);
}

Document::~Document() = default;

bool Document::isValidSheetName(const QString &name)
{
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    // The size counts UTF-16 units, so a character stored as a surrogate pair counts as two.
    if (name.isEmpty() || name.size() > MaxSheetNameLength)
        return false;
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        return false;
    // Excel keeps this name for its change history.
    if (name.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // XML 1.0 cannot carry U+FFFE, U+FFFF or most characters below 0x20; this test refuses all
        // of the latter.
        if (forbidden.contains(c) || c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            return false;
        // A lone surrogate has no character to stand for.
        if (c.isHighSurrogate() && (i + 1 == name.size() || !name[i + 1].isLowSurrogate()))
            return false;
        if (c.isLowSurrogate() && (i == 0 || !name[i - 1].isHighSurrogate()))
            return false;
    }
    return true;
}

bool Document::addSheet(const QString &name, SheetType)
{
    QString sheetName = name;
    // Runs only for an empty name. With sheets "sheet1" and "Data" it settles on "Sheet2", since
    // indexOf() ignores case.
    for (int n = 1; sheetName.isEmpty(); ++n) {
        const QString candidate = QStringLiteral("Sheet%1").arg(n);
        if (d->workbook.indexOf(candidate) < 0)
            sheetName = candidate;
    }
    if (!isValidSheetName(sheetName) || d->workbook.indexOf(sheetName) >= 0)
        return false;
    // Growing the vector can move the sheets, so a Worksheet pointer taken before this call must
    // be fetched again.
    d->workbook.sheets().emplace_back(sheetName);
    d->workbook.setCurrent(int(d->workbook.sheets().size() - 1));
    return true;
}

bool Document::selectSheet(const QString &name)
{
    const int index = d->workbook.indexOf(name);
    return index >= 0 && selectSheet(index);
}

bool Document::selectSheet(int index)
{
    // currentSheet() indexes the vector without a check, so a bad index must be stopped here.
    if (index < 0 || size_t(index) >= d->workbook.sheets().size())
        return false;
    d->workbook.setCurrent(index);
    return true;
}

QStringList Document::sheetNames() const
{
    QStringList names;
    for (const Worksheet &sheet : d->workbook.sheets())
        names.append(sheet.name());
    return names;
}

QString Document::currentSheetName() const
{
    const Worksheet *sheet = d->workbook.currentSheet();
    return sheet ? sheet->name() : QString();
}

bool Document::setColumnWidth(int firstColumn, int lastColumn, double width)
{
    // The width test is written as a negated range so that NaN, which fails every comparison, is
    // refused too.
    if (firstColumn < 1 || lastColumn > MaxColumn || firstColumn > lastColumn || !(width >= 0.0 && width <= 255.0))
        return false;
    if (!d->workbook.currentSheet() && !addSheet())
        return false;
    // Each column gets its own entry, so a span of 100 columns stores 100 widths.
    for (int column = firstColumn; column <= lastColumn; ++column)
        d->workbook.currentSheet()->setColumnWidth(column, width);
    return true;
}

double Document::columnWidth(int column) const
{
    const Worksheet *sheet = d->workbook.currentSheet();
    return sheet ? sheet->columnWidth(column) : 0.0;
}

// Position and value are checked before a sheet is added, so a refused write leaves the workbook
// as it was. An accepted write replaces the cell's format as well: leaving the format out sets it
// back to the default.
bool Document::write(int row, int column, const QVariant &value, const Format &format)
{
    if (row < 1 || row > MaxRow || column < 1 || column > MaxColumn)
        return false;
    QVariant stored;
    if (!isBlank(value)) {
        bool ok = false;
        stored = storedValue(value, &ok);
        if (!ok)
            return false;
    }
    if (!d->workbook.currentSheet() && !addSheet())
        return false;
    Worksheet *sheet = d->workbook.currentSheet();
    const int formatIndex = d->workbook.formatIndex(format);
    // An empty cell with a format of its own is kept with an invalid value; dimension() does not
    // count it.
    if (!stored.isValid() && formatIndex == 0)
        sheet->removeCell(row, column);
    else
        sheet->setCell(row, column, stored, formatIndex);
    return true;
}

QVariant Document::read(int row, int column) const
{
    // No sheet, no cell and a cell that carries only a format all read as an invalid variant.
    const Worksheet *sheet = d->workbook.currentSheet();
    const Cell *cell = sheet ? sheet->cell(row, column) : nullptr;
    return cell ? cell->value : QVariant();
}

Format Document::cellFormat(int row, int column) const
{
    const Worksheet *sheet = d->workbook.currentSheet();
    const Cell *cell = sheet ? sheet->cell(row, column) : nullptr;
    return cell ? d->workbook.formats().value(cell->format) : Format();
}

CellRange Document::dimension() const
{
    const Worksheet *sheet = d->workbook.currentSheet();
    return sheet ? sheet->usedRange() : CellRange();
}

bool Document::saveAs(const QString &fileName)
{
    WorkbookWriter writer;
    if (!writer.write(d->workbook, fileName)) {
        d->error = writer.errorString();
        return false;
    }
    // A successful save also clears the message of an earlier failed load.
    d->error.clear();
    return true;
}

QString Document::errorString() const
{
    return d->error;
}

} // namespace QXlsx
