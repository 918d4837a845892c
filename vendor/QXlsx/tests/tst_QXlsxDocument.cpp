// Workbooks written through QXlsx::Document, read back by our own reader and by two readers
// that no one here wrote (openpyxl and LibreOffice Calc).
#include <QXlsx/Document.h>

#include "OutsideReaders.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using QXlsx::Document;
using QXlsx::Format;

namespace {

// Both properties are set even at their defaults, so a sample cell's format can be compared whole
// with the one read back.
Format numberFormat(const QString &code, Format::HorizontalAlignment alignment = Format::AlignGeneral)
{
    Format format;
    format.setNumberFormat(code);
    format.setHorizontalAlignment(alignment);
    return format;
}

// One cell of the sample workbook: what is written, and what each reader should see.
struct SampleCell
{
    int row;
    int column;
    // Its type selects the checks: text, boolean, and otherwise a number.
    QVariant value;
    // A default Format means no number format and general alignment; openpyxl reports such a cell
    // as "General" with no alignment.
    Format format;
    // Differs from the value where a number format applies: 1234.5 with "#0.00" is shown as
    // 1234.50.
    QString shown;     // the text LibreOffice shows for it
};

const QString PricesSheet = QStringLiteral("Prices");
const QString NotesSheet = QStringLiteral("Notes 2024");

QList<SampleCell> pricesCells()
{
    // The cells span rows 1 to 4 and columns 1 to 3, with a gap at row 4, column 2, that the tests
    // rely on. The fractions are exact in binary, so no rounding enters the comparisons. Changing
    // a cell may also mean changing the expected range and row count in the tests.
    return {
        {1, 1, QStringLiteral("Reference"), Format(), QStringLiteral("Reference")},
        {1, 2, QStringLiteral("Amount"), Format(), QStringLiteral("Amount")},
        {1, 3, QStringLiteral("Ratio"), Format(), QStringLiteral("Ratio")},
        {2, 1, QStringLiteral("REF-1"), Format(), QStringLiteral("REF-1")},
        {2, 2, 1234.5, numberFormat(QStringLiteral("#0.00")), QStringLiteral("1234.50")},
        {2, 3, 2.25, numberFormat(QStringLiteral("#0.000")), QStringLiteral("2.250")},
        {3, 1, 42, Format(), QStringLiteral("42")},
        {3, 2, 0.5, numberFormat(QStringLiteral("0.00"), Format::AlignRight), QStringLiteral("0.50")},
        {3, 3, true, Format(), QStringLiteral("TRUE")},
        {4, 1, QStringLiteral("Prix unitaire é ü"), Format(), QStringLiteral("Prix unitaire é ü")},
        {4, 3, false, Format(), QStringLiteral("FALSE")},
    };
}

// Two sheets; the second one is current, so the file opens on it.
QString writeSample(const QTemporaryDir &dir)
{
    Document document;
    document.addSheet(PricesSheet);
    // Widths and cells go to the current sheet, so this and the loop must stay between the two
    // addSheet() calls.
    document.setColumnWidth(1, 3, 30.0);
    for (const SampleCell &cell : pricesCells())
        document.write(cell.row, cell.column, cell.value, cell.format);
    document.addSheet(NotesSheet);
    document.write(2, 2, QStringLiteral("only cell"));
    const QString fileName = dir.filePath(QStringLiteral("sample.xlsx"));
    // An empty name reports a failed save; callers check it before reading. The file is gone once
    // the caller's QTemporaryDir is.
    return document.saveAs(fileName) ? fileName : QString();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the one it is named after. The class holds no state, so tests do not depend on each other's
// order; those that need a file make their own temporary folder.
class TestQXlsxDocument : public QObject
{
    Q_OBJECT

private slots:
    void sampleReadBackByOurReader();
    void sampleReadByOpenpyxl();
    void sampleReadByLibreOffice();
    void textIsAlwaysWrittenAsText();
    void refusesWhatTheFormatCannotHold_data();
    void refusesWhatTheFormatCannotHold();
    void sheetNames_data();
    void sheetNames();
    void everyAcceptedSheetNameSaves();
    void duplicateSheetNamesAreRefused();
    void writeWithoutSheetAddsOne();
    void saveIntoMissingFolderFails();
};

void TestQXlsxDocument::sampleReadBackByOurReader()
{
    QTemporaryDir dir;
    const QString fileName = writeSample(dir);
    QVERIFY(!fileName.isEmpty());

    // The constructor has no result to test, so a failed load would show in errorString().
    Document document(fileName);
    QCOMPARE(document.errorString(), QString());
    QCOMPARE(document.sheetNames(), QStringList({PricesSheet, NotesSheet}));
    QCOMPARE(document.currentSheetName(), NotesSheet);
    // The file opens on the notes sheet, whose single cell is at row 2, column 2. The range is
    // first row, first column, last row, last column, as the four rows and three columns of the
    // prices sheet below show.
    QCOMPARE(document.dimension(), QXlsx::CellRange(2, 2, 2, 2));

    // Reads apply to the current sheet, so the other one has to be selected first.
    QVERIFY(document.selectSheet(PricesSheet));
    QCOMPARE(document.dimension(), QXlsx::CellRange(1, 1, 4, 3));
    for (const SampleCell &cell : pricesCells()) {
        // Numbers come back as double, so the integer 42 is expected as 42.0; text and booleans
        // keep their type.
        const QVariant expected = cell.value.typeId() == QMetaType::Int ? QVariant(cell.value.toDouble()) : cell.value;
        QCOMPARE(document.read(cell.row, cell.column), expected);
        QCOMPARE(document.cellFormat(cell.row, cell.column), cell.format);
    }
    // The gap in the sample lies inside the range but holds nothing, so it reads as an invalid
    // value.
    QVERIFY(!document.read(4, 2).isValid());
    // libxlsxwriter stores the width with the cell padding Excel adds.
    for (int column = 1; column <= 3; ++column)
        QVERIFY2(std::abs(document.columnWidth(column) - 30.0) < 1.0, qPrintable(QString::number(document.columnWidth(column))));
    // Column 4 was given no width, which reads as 0.
    QCOMPARE(document.columnWidth(4), 0.0);
}

void TestQXlsxDocument::sampleReadByOpenpyxl()
{
    QTemporaryDir dir;
    const QString fileName = writeSample(dir);
    QVERIFY(!fileName.isEmpty());

    const QXlsxTest::OutsideWorkbook workbook = QXlsxTest::readWithOpenpyxl(fileName);
    QCOMPARE(workbook.error, QString());
    QCOMPARE(workbook.sheetNames(), QStringList({PricesSheet, NotesSheet}));
    // Counted from 0, so 1 is the second sheet.
    QCOMPARE(workbook.active, 1);

    const QXlsxTest::OutsideSheet &prices = workbook.sheets[0];
    // With equal counts and each expected cell found below, the file can hold no extra cell.
    QCOMPARE(prices.cells.size(), pricesCells().size());
    for (const SampleCell &cell : pricesCells()) {
        const QXlsxTest::OutsideCell *read = prices.cell(cell.row, cell.column);
        QVERIFY2(read, qPrintable(QStringLiteral("no cell at %1,%2").arg(cell.row).arg(cell.column)));
        // The integer and the doubles both reach the default branch, as the file has one number
        // type for them.
        switch (cell.value.typeId()) {
        case QMetaType::QString:
            QCOMPARE(read->type, QStringLiteral("s"));
            QCOMPARE(read->value.toString(), cell.value.toString());
            break;
        case QMetaType::Bool:
            QCOMPARE(read->type, QStringLiteral("b"));
            QCOMPARE(read->value.toBool(), cell.value.toBool());
            break;
        default:
            QCOMPARE(read->type, QStringLiteral("n"));
            QCOMPARE(read->value.toDouble(), cell.value.toDouble());
        }
        const QString code = cell.format.numberFormat().isEmpty() ? QStringLiteral("General") : cell.format.numberFormat();
        QCOMPARE(read->numberFormat, code);
        // The sample uses only right and general alignment, and general is reported as an empty
        // string.
        QCOMPARE(read->horizontal, cell.format.horizontalAlignment() == Format::AlignRight ? QStringLiteral("right") : QString());
    }
    // The map sorts its keys, so the letters come in order. Comparing the whole list also shows
    // that no column beyond 1 to 3 was given a width.
    QCOMPARE(prices.widths.keys(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    for (double width : prices.widths)
        QVERIFY(std::abs(width - 30.0) < 1.0);
    // Checked before the first cell is accessed on the next line.
    QCOMPARE(workbook.sheets[1].cells.size(), 1);
    QCOMPARE(workbook.sheets[1].cells[0].value.toString(), QStringLiteral("only cell"));
}

void TestQXlsxDocument::sampleReadByLibreOffice()
{
    QTemporaryDir dir;
    const QString fileName = writeSample(dir);
    QVERIFY(!fileName.isEmpty());

    QString error;
    const auto sheets = QXlsxTest::readWithLibreOffice(fileName, &error);
    QCOMPARE(error, QString());
    // The map is sorted by name, so the notes sheet comes first although it is second in the
    // workbook.
    QCOMPARE(sheets.keys(), QStringList({NotesSheet, PricesSheet}));
    const QList<QStringList> &prices = sheets.value(PricesSheet);
    // Must hold before the loop, which indexes rows directly; a column missing from a row would
    // read as an empty string instead.
    QCOMPARE(prices.size(), 4);
    for (const SampleCell &cell : pricesCells())
        QCOMPARE(prices[cell.row - 1].value(cell.column - 1), cell.shown);
    // The CSV starts at row 1, column 1, wherever the first cell is. One cell at row 2, column 2,
    // thus gives a first row of two empty fields and an empty field before the text.
    QCOMPARE(sheets.value(NotesSheet), QList<QStringList>({{QString(), QString()}, {QString(), QStringLiteral("only cell")}}));
}

void TestQXlsxDocument::textIsAlwaysWrittenAsText()
{
    // Texts that a spreadsheet would take for a formula, a link, a number or an escape if
    // they were typed in; control characters are escaped by the format, not dropped.
    struct Case
    {
        // Printed when a check fails, to tell which text it was.
        const char *what;
        QString text;
        bool outsideReadersKeepIt;   // openpyxl and LibreOffice drop control characters
    };
    // Without escaping, "_x0041_ stays" would come back as "A stays", because 0041 is the code of
    // A. In the control character text, \x07 ends before "here" only because h is no hexadecimal
    // digit; a following letter from a to f would become part of the code.
    const QList<Case> cases = {
        {"formula", QStringLiteral("=1+1"), true},
        {"formula with a link", QStringLiteral("=HYPERLINK(\"http://example.com\")"), true},
        {"link", QStringLiteral("http://example.com/a?b=c"), true},
        {"mail address", QStringLiteral("mailto:someone@example.com"), true},
        {"at sign", QStringLiteral("@SUM(A1:A2)"), true},
        {"plus sign", QStringLiteral("+5"), true},
        {"minus sign", QStringLiteral("-3"), true},
        {"number text", QStringLiteral("1.5"), true},
        {"escape look-alike", QStringLiteral("_x0041_ stays"), true},
        {"line break and tab", QStringLiteral("one\ttwo\nthree"), true},
        {"control character", QStringLiteral("bell\x07here"), false},
        {"ampersand and angle brackets", QStringLiteral("a & <b> \"c\""), true},
    };
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("texts.xlsx"));
    {
        Document document;
        document.addSheet(QStringLiteral("Texts"));
        // Case i goes to row i + 1 of column 1, and the checks below find it again by that
        // position.
        for (int i = 0; i < cases.size(); ++i)
            QVERIFY2(document.write(i + 1, 1, cases[i].text), cases[i].what);
        QVERIFY2(document.saveAs(fileName), qPrintable(document.errorString()));
    }

    Document ours(fileName);
    const QXlsxTest::OutsideWorkbook openpyxl = QXlsxTest::readWithOpenpyxl(fileName);
    QCOMPARE(openpyxl.error, QString());
    QString error;
    const QList<QStringList> libreOffice = QXlsxTest::readWithLibreOffice(fileName, &error).value(QStringLiteral("Texts"));
    QCOMPARE(error, QString());
    for (int i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        // Our own reader must return the control character too, so this comes before the skip.
        QCOMPARE(ours.read(i + 1, 1), QVariant(c.text));
        if (!c.outsideReadersKeepIt)
            continue;
        // value(0) returns a copy of the sheet, but the copy shares its cell list with the
        // workbook, which keeps the pointer valid after the copy is gone. With no sheets it gives
        // an empty sheet and the pointer is null, which the next check catches.
        const QXlsxTest::OutsideCell *cell = openpyxl.sheets.value(0).cell(i + 1, 1);
        QVERIFY2(cell && cell->type == QLatin1String("s") && cell->value.toString() == c.text, c.what);
        QVERIFY2(libreOffice.value(i).value(0) == c.text, c.what);
    }
}

void TestQXlsxDocument::refusesWhatTheFormatCannotHold_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 2^53, or 9007199254740992, is the end of the range in which a double holds each integer. One
    // more, 9007199254740993, would be stored as 2^53 again, so it must be refused and not
    // silently changed.
    const qint64 exact = qint64(1) << 53;
    QTest::newRow("NaN") << 1 << 1 << QVariant(nan) << false;
    QTest::newRow("infinity") << 1 << 1 << QVariant(inf) << false;
    QTest::newRow("minus infinity") << 1 << 1 << QVariant(-inf) << false;
    // A float is a different QVariant type from a double, so it needs a row of its own.
    QTest::newRow("float NaN") << 1 << 1 << QVariant(std::numeric_limits<float>::quiet_NaN()) << false;
    QTest::newRow("largest exact integer") << 1 << 1 << QVariant(exact) << true;
    QTest::newRow("integer a double would round") << 1 << 1 << QVariant(exact + 1) << false;
    QTest::newRow("negative integer a double would round") << 1 << 1 << QVariant(-exact - 1) << false;
    QTest::newRow("huge unsigned") << 1 << 1 << QVariant(std::numeric_limits<quint64>::max()) << false;
    QTest::newRow("bytes") << 1 << 1 << QVariant(QByteArray("abc")) << false;
    QTest::newRow("date") << 1 << 1 << QVariant(QDate(2024, 5, 1)) << false;
    QTest::newRow("list") << 1 << 1 << QVariant(QVariantList{1, 2}) << false;
    // 32767 characters is the most a cell can hold; this row and the next test both sides of that
    // limit.
    QTest::newRow("longest text") << 1 << 1 << QVariant(QString(32767, u'a')) << true;
    QTest::newRow("text too long") << 1 << 1 << QVariant(QString(32768, u'a')) << false;
    // As typed, the text is 7 + 32760 = 32767 characters and would just fit. Escaping turns its
    // first "_" into "_x005F_", 6 characters more, so 32773 would have to be stored.
    QTest::newRow("text too long once escaped") << 1 << 1
        << QVariant(QStringLiteral("_x0041_") + QString(32767 - 7, u'a')) << false;
    // The position rows use a plain 1.0, so only the row or column can be the reason for a
    // refusal.
    QTest::newRow("row 0") << 0 << 1 << QVariant(1.0) << false;
    QTest::newRow("column 0") << 1 << 0 << QVariant(1.0) << false;
    // The last cell of a sheet: 2^20 rows and 2^14 columns.
    QTest::newRow("last row and column") << 1048576 << 16384 << QVariant(1.0) << true;
    QTest::newRow("row past the last") << 1048577 << 1 << QVariant(1.0) << false;
    QTest::newRow("column past the last") << 1 << 16385 << QVariant(1.0) << false;
}

void TestQXlsxDocument::refusesWhatTheFormatCannotHold()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);

    Document document;
    document.addSheet(QStringLiteral("S"));
    // Outside the sheet there is no cell that could hold an earlier value, so the two checks on
    // "before" are left out there.
    const bool inSheet = row >= 1 && row <= 1048576 && column >= 1 && column <= 16384;
    if (inSheet)
        QVERIFY(document.write(row, column, QStringLiteral("before")));
    QCOMPARE(document.write(row, column, value), accepted);
    // A refused write must leave the cell's earlier value in place.
    if (!accepted && inSheet)
        QCOMPARE(document.read(row, column), QVariant(QStringLiteral("before")));

    // What was accepted also saves and reads back as it was written.
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("limits.xlsx"));
    // Saved for the refused rows too, so a refusal must leave a document that can still be
    // written.
    QVERIFY2(document.saveAs(fileName), qPrintable(document.errorString()));
    if (accepted) {
        Document read(fileName);
        // Accepted values are text or numbers, and numbers read back as double.
        const QVariant expected = value.typeId() == QMetaType::QString ? value : QVariant(value.toDouble());
        QCOMPARE(read.read(row, column), expected);
    }
}

void TestQXlsxDocument::sheetNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("plain") << QStringLiteral("Panel A") << true;
    // A sheet name may have up to 31 characters, tested here from both sides.
    QTest::newRow("31 characters") << QString(31, u'x') << true;
    QTest::newRow("32 characters") << QString(32, u'x') << false;
    QTest::newRow("accents") << QStringLiteral("Armoire n°1 été") << true;
    // The last character takes two UTF-16 units, a valid surrogate pair; the next row has the
    // first half of a pair followed by "x", which is no valid text.
    QTest::newRow("character outside the basic plane") << QStringLiteral("Panel \U0001F50C") << true;
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) + QStringLiteral("x") << false;
    QTest::newRow("apostrophe inside") << QStringLiteral("Jean's panel") << true;
    QTest::newRow("apostrophe first") << QStringLiteral("'Panel") << false;
    QTest::newRow("apostrophe last") << QStringLiteral("Panel'") << false;
    // Excel reserves "History"; the lower-case spelling shows that the comparison ignores case.
    QTest::newRow("reserved name") << QStringLiteral("history") << false;
    QTest::newRow("tab") << QStringLiteral("a\tb") << false;
    // Each character stands between two letters, as in "a[b", so only the character itself can
    // cause the refusal.
    for (const char *c : {"[", "]", ":", "*", "?", "/", "\\"})
        QTest::addRow("%s", c) << QStringLiteral("a%1b").arg(QLatin1String(c)) << false;
}

void TestQXlsxDocument::sheetNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    Document document;
    QCOMPARE(document.addSheet(name), accepted);
    // A refused name must leave no sheet behind.
    QCOMPARE(document.sheetNames(), accepted ? QStringList{name} : QStringList());
    // The static check has to agree with addSheet(), so that callers can test a name beforehand.
    QCOMPARE(Document::isValidSheetName(name), accepted);
}

void TestQXlsxDocument::everyAcceptedSheetNameSaves()
{
    // Includes a name at the length limit, characters beyond ASCII, an apostrophe, and "&" and
    // "<", which have to be escaped in XML.
    const QStringList names = {QString(31, u'x'), QStringLiteral("Armoire n°1 été"), QStringLiteral("Panel \U0001F50C"),
                               QStringLiteral("Jean's panel"), QStringLiteral("a & <b>")};
    Document document;
    for (const QString &name : names) {
        QVERIFY(document.addSheet(name));
        // Goes to the sheet just added, which has become the current one.
        document.write(1, 1, name);
    }
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("names.xlsx"));
    QVERIFY2(document.saveAs(fileName), qPrintable(document.errorString()));
    QCOMPARE(Document(fileName).sheetNames(), names);
    // The error text needs no check here: if openpyxl fails, the sheet list is empty and the
    // comparison fails.
    QCOMPARE(QXlsxTest::readWithOpenpyxl(fileName).sheetNames(), names);
}

void TestQXlsxDocument::duplicateSheetNamesAreRefused()
{
    Document document;
    QVERIFY(document.addSheet(QStringLiteral("Panel")));
    QVERIFY(document.write(1, 1, QStringLiteral("first")));
    // Names that differ only in case count as the same sheet.
    QVERIFY(!document.addSheet(QStringLiteral("PANEL")));
    // The refused sheet was not added and did not become current.
    QCOMPARE(document.sheetNames(), QStringList{QStringLiteral("Panel")});
    // Had the refused call changed the current sheet, later writes would land in the wrong place.
    QCOMPARE(document.currentSheetName(), QStringLiteral("Panel"));
    // Sheets added without a name are numbered by the first free name, not by position: the second
    // sheet becomes "Sheet1".
    QVERIFY(document.addSheet());
    QVERIFY(document.addSheet());
    QCOMPARE(document.sheetNames(), QStringList({QStringLiteral("Panel"), QStringLiteral("Sheet1"), QStringLiteral("Sheet2")}));
    // Selecting ignores case as well, and reading the cell shows that the original sheet was found
    // with its content.
    QVERIFY(document.selectSheet(QStringLiteral("panel")));
    QCOMPARE(document.read(1, 1), QVariant(QStringLiteral("first")));
    QVERIFY(!document.selectSheet(QStringLiteral("Missing")));
    // A failed selection keeps the sheet that was current.
    QCOMPARE(document.currentSheetName(), QStringLiteral("Panel"));
}

void TestQXlsxDocument::writeWithoutSheetAddsOne()
{
    Document document;
    // With no sheet yet, the write creates one named "Sheet1" instead of failing.
    QVERIFY(document.write(1, 1, QStringLiteral("x")));
    QCOMPARE(document.sheetNames(), QStringList{QStringLiteral("Sheet1")});

    QTemporaryDir dir;
    Document empty;
    const QString fileName = dir.filePath(QStringLiteral("empty.xlsx"));
    // A document without sheets still saves, and the file holds one empty "Sheet1".
    QVERIFY(empty.saveAs(fileName));
    Document read(fileName);
    QCOMPARE(read.sheetNames(), QStringList{QStringLiteral("Sheet1")});
    // A sheet with no cells has no range, which shows as an invalid one.
    QVERIFY(!read.dimension().isValid());
}

void TestQXlsxDocument::saveIntoMissingFolderFails()
{
    QTemporaryDir dir;
    Document document;
    document.write(1, 1, 1.0);
    // Saving does not create the folder: it returns false, sets an error text and leaves no file
    // at that path.
    QVERIFY(!document.saveAs(dir.filePath(QStringLiteral("missing/out.xlsx"))));
    QVERIFY(!document.errorString().isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing/out.xlsx"))));
}

// Uses QCoreApplication, so the tests need no display. The .moc file is included after it because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestQXlsxDocument)
#include "tst_QXlsxDocument.moc"
