// Reading workbooks that other writers made (libxlsxwriter used directly, LibreOffice Calc,
// hand-made packages), and refusing damaged or oversized files with an error.
#include <QXlsx/Document.h>
#include <QXlsx/XlsxWriterLibrary.h>

#include "OutsideReaders.h"
#include "PackageBuilder.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>


using QXlsx::Document;
using QXlsx::Format;
using QXlsxTest::Parts;

namespace {

// A QByteArray rather than a plain literal, so that the tests can join it with literals by + when
// they write workbook.xml or a whole sheet part themselves.
const QByteArray MainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// "A1" -> (1, 1), "C12" -> (12, 3); enough for the small sheets of these tests.
QPair<int, int> cellAt(const QString &reference)
{
    // The row comes first, then the column, the order Document::read takes. One letter is read as
    // the column and the rest as the row, so references must stay within A to Z: for "AA1" the
    // rest is "A1", which is no number and gives row 0. An empty reference is not allowed, since
    // its first character is read unchecked.
    return {reference.mid(1).toInt(), reference[0].unicode() - u'A' + 1};
}

// 1 -> "A", 27 -> "AA", 16384 -> "XFD".
QByteArray columnName(int column)
{
    // Column names have no zero digit, so 1 is subtracted before each remainder and division. For
    // 16384: 16383 % 26 = 3 gives D and leaves 630, 629 % 26 = 5 gives F and leaves 24, 23 gives X
    // and leaves 0. The digits come out last first, hence prepend. Zero or less gives an empty
    // name.
    QByteArray name;
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(char('A' + (column - 1) % 26));
    return name;
}

// Gives the zip as bytes, by writing it to a temporary directory and reading it back, so that the
// data rows can cut, patch or store it. A package that cannot be written or read back gives an
// empty array.
QByteArray packageBytes(const Parts &parts)
{
    // Declared before the file, so it is destroyed after it: the file is closed by the time the
    // directory is removed.
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("p.xlsx"));
    if (!QXlsxTest::writePackage(fileName, parts))
        return QByteArray();
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes the list by value, so the caller's package stays whole and can serve for further rows. A
// name that is not in the list leaves the copy unchanged.
Parts withoutPart(Parts parts, const QString &name)
{
    parts.removeIf([&](const auto &part) { return part.first == name; });
    return parts;
}

// One row of cells that carry no reference, so the reader has to place them by counting: cells(4)
// puts 0, 1, 2 and 3 into A1 to D1.
QByteArray cells(int count)
{
    QByteArray row = "<row r=\"1\">";
    for (int i = 0; i < count; ++i)
        row += "<c><v>" + QByteArray::number(i) + "</v></c>";
    return row + "</row>";
}

// Sets the uncompressed size that the zip's headers claim for every entry.
void claimSize(QByteArray *zip, quint32 size)
{
    // Writes the four bytes of the size at a fixed distance from each signature found, then
    // searches on behind that signature. Positions are indexes, not pointers, so they stay valid
    // if data() has to detach the array. The compressed data, its length and its checksum keep
    // their values, so the size claim alone becomes untrue.
    auto patch = [&](const QByteArray &signature, int offset) {
        for (qsizetype at = zip->indexOf(signature); at >= 0; at = zip->indexOf(signature, at + 4))
            qToLittleEndian(size, zip->data() + at + offset);
    };
    // A zip states the uncompressed size twice for an entry: 22 bytes into the local header in
    // front of its data, and 24 bytes into its record in the central directory. Both are patched
    // so that they agree, whichever one a reader consults.
    patch(QByteArray("PK\x03\x04", 4), 22);
    patch(QByteArray("PK\x01\x02", 4), 24);
}

} // namespace

// Qt Test runs each private slot as a test, and calls the slot of the same name ending in _data
// first to fill its table. The class has no fields: each test makes its own temporary directory
// and Document, so the tests do not depend on their order.
class TestQXlsxReader : public QObject
{
    Q_OBJECT

private slots:
    void readsLibxlsxwriterWorkbook();
    void readsLibreOfficeWorkbook();
    void readsHandMadePackages_data();
    void readsHandMadePackages();
    void refusesDamagedOrOversizedFiles_data();
    void refusesDamagedOrOversizedFiles();
    void refusesZipBombUnderDefaultLimits();
    void readsRowsFromTheLastColumnToTheFirst();
    void damagedPartsGiveAWorkbookOrAnError();
};

// Writes a workbook through the library's C functions, without Document's own writing code, then
// checks what Document reads from it. The library counts rows and columns from 0 and Document from
// 1, so the cell written at (9, 4) is read at (10, 5).
void TestQXlsxReader::readsLibxlsxwriterWorkbook()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("direct.xlsx"));
    {
        QString error;
        // The library's functions are reached through this object. A null pointer ends the test
        // here with the reason in error.
        const QXlsx::XlsxWriterLibrary *lib = QXlsx::XlsxWriterLibrary::instance(&error);
        QVERIFY2(lib, qPrintable(error));
        lxw_workbook *book = lib->workbook_new(QFile::encodeName(fileName).constData());
        lxw_format *threeDecimals = lib->workbook_add_format(book);
        lib->format_set_num_format(threeDecimals, "0.000");
        lib->format_set_align(threeDecimals, LXW_ALIGN_CENTER);
        lxw_format *date = lib->workbook_add_format(book);
        // Chosen by its built-in index, so no format text is given here; the reader has to supply
        // "mm-dd-yy" for index 14 itself, which is checked further down.
        lib->format_set_num_format_index(date, 14);
        lxw_worksheet *first = lib->workbook_add_worksheet(book, "First");
        // The same text twice: the library keeps one entry in the shared string table and both
        // cells point to it, so A1 and B1 test that an index may be used more than once.
        lib->worksheet_write_string(first, 0, 0, "shared text", nullptr);
        lib->worksheet_write_string(first, 0, 1, "shared text", nullptr);
        lib->worksheet_write_number(first, 1, 0, -12.75, threeDecimals);
        lib->worksheet_write_boolean(first, 1, 1, 1, nullptr);
        lib->worksheet_write_boolean(first, 1, 2, 0, nullptr);
        // The library does not calculate formulas. The last argument is the result stored beside
        // the formula, and this stored value is what the reader is expected to return.
        lib->worksheet_write_formula_num(first, 2, 0, "=1+2", nullptr, 3);
        lib->worksheet_write_formula_str(first, 2, 1, "=\"a\"&\"b\"", nullptr, "ab");
        lib->worksheet_write_number(first, 3, 0, 45000, date);
        // The literal is split because a hex escape takes as many hex digits as follow: unsplit,
        // the c of "char" would become part of the escape. XML cannot hold this control character,
        // so it travels as _x0007_ and the reader must turn it back.
        lib->worksheet_write_string(first, 3, 1, "bell\x07" "char", nullptr);
        // Cell D5, with a format and no value. It lies outside the rows and columns of the other
        // cells on purpose, so that counting it would visibly enlarge the used range.
        lib->worksheet_write_blank(first, 4, 3, threeDecimals);
        lib->worksheet_set_column(first, 0, 0, 12.0, nullptr);
        lxw_worksheet *second = lib->workbook_add_worksheet(book, "Second");
        lib->worksheet_write_number(second, 9, 4, 1, nullptr);
        lib->workbook_add_worksheet(book, "Third");
        lib->worksheet_activate(second);
        // Closing writes the file and frees the book with its sheets and formats, so none of these
        // pointers may be used afterwards, and the file can be read from here on.
        QCOMPARE(lib->workbook_close(book), LXW_NO_ERROR);
    }

    Document document(fileName);
    QCOMPARE(document.errorString(), QString());
    QCOMPARE(document.sheetNames(), QStringList({QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")}));
    // The second sheet was activated before saving, so it must be the current one on opening,
    // without a call to selectSheet.
    QCOMPARE(document.currentSheetName(), QStringLiteral("Second"));
    QCOMPARE(document.read(10, 5), QVariant(1.0));
    QCOMPARE(document.dimension(), QXlsx::CellRange(10, 5, 10, 5));

    QVERIFY(document.selectSheet(0));
    // Expected values of the first sheet. Numbers are doubles even where a whole number was
    // written, the date cell gives its plain number 45000, and an invalid QVariant stands for a
    // cell without a value.
    const QList<QPair<QString, QVariant>> expected = {
        {QStringLiteral("A1"), QStringLiteral("shared text")}, {QStringLiteral("B1"), QStringLiteral("shared text")},
        {QStringLiteral("A2"), -12.75}, {QStringLiteral("B2"), true}, {QStringLiteral("C2"), false},
        {QStringLiteral("A3"), 3.0}, {QStringLiteral("B3"), QStringLiteral("ab")},
        {QStringLiteral("A4"), 45000.0}, {QStringLiteral("B4"), QStringLiteral("bell\x07" "char")},
        {QStringLiteral("D5"), QVariant()},
    };
    for (const auto &[reference, value] : expected) {
        const auto [row, column] = cellAt(reference);
        QVERIFY2(document.read(row, column) == value, qPrintable(reference));
    }
    QCOMPARE(document.cellFormat(2, 1).numberFormat(), QStringLiteral("0.000"));
    QCOMPARE(document.cellFormat(2, 1).horizontalAlignment(), Format::AlignHCenter);
    QCOMPARE(document.cellFormat(4, 1).numberFormat(), QStringLiteral("mm-dd-yy"));
    // The blank cell D5 has no value to read, yet its format must survive.
    QCOMPARE(document.cellFormat(5, 4).numberFormat(), QStringLiteral("0.000"));
    QCOMPARE(document.cellFormat(1, 1), Format());
    // The blank cell carries a format but no value: it is not part of the used range.
    QCOMPARE(document.dimension(), QXlsx::CellRange(1, 1, 4, 3));
    // The file stores a width that includes the cell's padding. With digits 7 pixels wide and 5
    // pixels of padding, 12 characters become (12 * 7 + 5) / 7, about 12.71, hence a range instead
    // of an exact value.
    QVERIFY(document.columnWidth(1) > 12.0 && document.columnWidth(1) < 13.0);
}

// Lets LibreOffice Calc produce the workbook, so the reader meets the layout and styles of a
// writer that shares no code with libxlsxwriter. The source is kept as text in the test, which
// leaves its content open to change here.
void TestQXlsxReader::readsLibreOfficeWorkbook()
{
    // A flat OpenDocument spreadsheet, turned into .xlsx by LibreOffice Calc.
    const QByteArray fods = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
  xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
  xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
  xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
  office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:automatic-styles>
  <number:number-style style:name="N3"><number:number number:decimal-places="3" number:min-integer-digits="1"/></number:number-style>
  <style:style style:name="ce1" style:family="table-cell" style:data-style-name="N3"/>
 </office:automatic-styles>
 <office:body><office:spreadsheet>
  <table:table table:name="Remises">
   <table:table-row>
    <table:table-cell office:value-type="string"><text:p>FAM1</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Famille é &amp; &lt;un&gt;</text:p></table:table-cell>
    <table:table-cell table:style-name="ce1" office:value-type="float" office:value="12.5"><text:p>12.500</text:p></table:table-cell>
   </table:table-row>
   <table:table-row>
    <table:table-cell office:value-type="string"><text:p>FAM1</text:p></table:table-cell>
    <table:table-cell/>
    <table:table-cell office:value-type="float" office:value="-3"><text:p>-3</text:p></table:table-cell>
   </table:table-row>
  </table:table>
  <table:table table:name="Autre feuille">
   <table:table-row><table:table-cell/><table:table-cell office:value-type="string"><text:p>x</text:p></table:table-cell></table:table-row>
  </table:table>
 </office:spreadsheet></office:body>
</office:document>
)";
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("calc.fods"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(fods);
    // Must come before the conversion: closing flushes the buffered text, which LibreOffice then
    // reads from disk.
    file.close();
    QString error;
    // An empty name means that the conversion failed; the test then fails with the reason in
    // error.
    const QString fileName = QXlsxTest::convertWithLibreOffice(source, QStringLiteral("xlsx"), dir.path(), &error);
    QVERIFY2(!fileName.isEmpty(), qPrintable(error));

    Document document(fileName);
    QCOMPARE(document.errorString(), QString());
    QCOMPARE(document.sheetNames(), QStringList({QStringLiteral("Remises"), QStringLiteral("Autre feuille")}));
    QCOMPARE(document.currentSheetName(), QStringLiteral("Remises"));
    // Two rows by three columns, although B2 is empty: the used range spans the outermost cells
    // with values and may have gaps.
    QCOMPARE(document.dimension(), QXlsx::CellRange(1, 1, 2, 3));
    QCOMPARE(document.read(1, 1), QVariant(QStringLiteral("FAM1")));
    QCOMPARE(document.read(1, 2), QVariant(QStringLiteral("Famille é & <un>")));
    QCOMPARE(document.read(1, 3), QVariant(12.5));
    // The source style asks for three decimals and at least one digit before the point, which as a
    // number format is "0.000".
    QCOMPARE(document.cellFormat(1, 3).numberFormat(), QStringLiteral("0.000"));
    QCOMPARE(document.read(2, 1), QVariant(QStringLiteral("FAM1")));
    QVERIFY(!document.read(2, 2).isValid());
    QCOMPARE(document.read(2, 3), QVariant(-3.0));
    QVERIFY(document.selectSheet(QStringLiteral("Autre feuille")));
    QCOMPARE(document.read(1, 2), QVariant(QStringLiteral("x")));
}

// Each row gives the XML inside sheetData, the items of the shared string table (empty when the
// row needs none) and the values expected, keyed by cell reference. References here must suit
// cellAt, that is, one column letter.
void TestQXlsxReader::readsHandMadePackages_data()
{
    QTest::addColumn<QByteArray>("sheetData");
    QTest::addColumn<QByteArray>("sharedStrings");
    QTest::addColumn<QVariantMap>("expected");

    QTest::newRow("inline string")
        << QByteArray(R"(<row r="1"><c r="B1" t="inlineStr"><is><t>inline</t></is></c></row>)") << QByteArray()
        << QVariantMap{{"B1", QStringLiteral("inline")}};
    // The text runs of an item are joined, "Bold" and " part", while the text inside rPh is a
    // reading aid and must not appear. The leading space of the second run has to survive too.
    QTest::newRow("rich text runs without the phonetic reading")
        << QByteArray(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)")
        << QByteArray(R"(<si><r><t>Bold</t></r><r><rPr><b/></rPr><t xml:space="preserve"> part</t></r><rPh sb="0" eb="1"><t>x</t></rPh></si>)")
        << QVariantMap{{"A1", QStringLiteral("Bold part")}};
    // Without an r attribute, a cell goes to the column after the previous one and a row to the
    // one after the previous row, so the second row's single cell is A2.
    QTest::newRow("rows and cells without references")
        << QByteArray(R"(<row><c><v>1</v></c><c><v>2</v></c></row><row><c t="inlineStr"><is><t>x</t></is></c></row>)")
        << QByteArray() << QVariantMap{{"A1", 1.0}, {"B1", 2.0}, {"A2", QStringLiteral("x")}};
    // Three cases in one string: _x0007_ becomes the control character; _x005F_ is an escaped
    // underscore, so _x005F_x0041_ gives the text _x0041_ and must not be decoded again into "A";
    // _xZZZZ_ has no hex digits and stays as it is.
    QTest::newRow("escaped characters")
        << QByteArray(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a_x0007_b_x005F_x0041_ _xZZZZ_</t></is></c></row>)")
        << QByteArray() << QVariantMap{{"A1", QStringLiteral("a\x07" "b_x0041_ _xZZZZ_")}};
    // The value stored in v is returned, not the formula in f. An error cell gives its error text
    // as a string.
    QTest::newRow("cached formula results")
        << QByteArray(R"(<row r="2"><c r="A2" t="str"><f>"a"&amp;"b"</f><v>ab</v></c><c r="B2"><f>1+2</f><v>3</v></c><c r="C2" t="e"><f>1/0</f><v>#DIV/0!</v></c></row>)")
        << QByteArray() << QVariantMap{{"A2", QStringLiteral("ab")}, {"B2", 3.0}, {"C2", QStringLiteral("#DIV/0!")}};
    QTest::newRow("booleans and numbers")
        << QByteArray(R"(<row r="1"><c r="A1" t="b"><v>1</v></c><c r="B1" t="b"><v>0</v></c><c r="C1"><v>1e3</v></c><c r="D1" t="n"><v>-0.25</v></c><c r="E1"/></row>)")
        << QByteArray() << QVariantMap{{"A1", true}, {"B1", false}, {"C1", 1000.0}, {"D1", -0.25}, {"E1", QVariant()}};
    QTest::newRow("a later cell replaces an earlier one")
        << QByteArray(R"(<row r="1"><c r="A1"><v>1</v></c><c r="A1"><v>2</v></c></row>)") << QByteArray()
        << QVariantMap{{"A1", 2.0}};
    // Row 2 comes before row 1, and the element for row 1 holds a cell named A2. A cell's own
    // reference decides its place, so A2 gets 1 first and 9 later and ends as 9; B1 likewise goes
    // from 5 to 6.
    QTest::newRow("cells in any order, the last one of a place winning")
        << QByteArray(R"(<row r="2"><c r="C2"><v>3</v></c><c r="B2"><v>2</v></c><c r="A2"><v>1</v></c></row>)"
                      R"(<row r="1"><c r="B1"><v>5</v></c><c r="A2"><v>9</v></c><c r="A1"><v>4</v></c><c r="B1"><v>6</v></c></row>)")
        << QByteArray() << QVariantMap{{"A1", 4.0}, {"B1", 6.0}, {"A2", 9.0}, {"B2", 2.0}, {"C2", 3.0}};
}

// Packs each row's XML into a small workbook, opens it and compares the listed cells. Cells that a
// row does not list are not checked.
void TestQXlsxReader::readsHandMadePackages()
{
    QFETCH(QByteArray, sheetData);
    QFETCH(QByteArray, sharedStrings);
    QFETCH(QVariantMap, expected);

    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("hand.xlsx"));
    QVERIFY(QXlsxTest::writePackage(fileName, QXlsxTest::minimalWorkbook(sheetData, sharedStrings)));
    Document document(fileName);
    QCOMPARE(document.errorString(), QString());
    QCOMPARE(document.sheetNames(), QStringList{QStringLiteral("Data")});
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const auto [row, column] = cellAt(it.key());
        QVERIFY2(document.read(row, column) == it.value(), qPrintable(it.key()));
    }
}

// Each row holds the bytes of a file, the name of one limit with its value (an empty name keeps
// the default limits), and a part of the expected error. An empty error text means that any reason
// will do, for damage whose message depends on where the reader stumbles.
void TestQXlsxReader::refusesDamagedOrOversizedFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<qint64>("limitValue");
    QTest::addColumn<QString>("error");

    const Parts good = QXlsxTest::minimalWorkbook(R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1"><v>2</v></c></row>)");
    const QByteArray goodFile = packageBytes(good);
    // Puts XML inside sheetData of an otherwise sound workbook, so that the sheet content is the
    // one reason for refusal.
    auto withSheet = [&](const QByteArray &sheetData, const QByteArray &sharedStrings = QByteArray()) {
        return packageBytes(QXlsxTest::minimalWorkbook(sheetData, sharedStrings));
    };
    // Replaces the whole sheet part, for cases that need control over what stands outside
    // sheetData, such as a document type declaration.
    auto withSheetPart = [&](const QByteArray &content) {
        Parts parts = good;
        QXlsxTest::replacePart(&parts, QStringLiteral("xl/worksheets/sheet1.xml"), content);
        return packageBytes(parts);
    };

    QTest::newRow("empty file") << QByteArray() << QString() << qint64(0) << QStringLiteral("not a zip package");
    QTest::newRow("not a zip") << QByteArray("just some text, no package") << QString() << qint64(0)
                               << QStringLiteral("not a zip package");
    // The central directory of a zip stands at its end, so the first half has lost the list of
    // entries.
    QTest::newRow("cut in half") << goodFile.left(goodFile.size() / 2) << QString() << qint64(0) << QString();
    QByteArray flipped = goodFile;
    // Starts 12 bytes after the beginning of the entry's name, which is 10 bytes long, so the name
    // stays intact and the repeated indexOf keeps finding the same place. The XOR value is not
    // zero, so each of the 28 bytes really changes. Writing to the copy leaves goodFile as it was
    // for later rows.
    for (qsizetype i = flipped.indexOf("sheet1.xml") + 12; i < flipped.indexOf("sheet1.xml") + 40; ++i)
        flipped[i] = char(flipped[i] ^ 0x5A);
    QTest::newRow("damaged compressed data") << flipped << QString() << qint64(0) << QString();
    QTest::newRow("no package relationships") << packageBytes(withoutPart(good, QStringLiteral("_rels/.rels")))
                                              << QString() << qint64(0) << QStringLiteral("_rels/.rels is missing");
    QTest::newRow("sheet part missing") << packageBytes(withoutPart(good, QStringLiteral("xl/worksheets/sheet1.xml")))
                                        << QString() << qint64(0) << QStringLiteral("sheet1.xml is missing");
    // Found by fuzzing: no <sheet> at all gave an empty document without a reason.
    Parts noSheet = good;
    // The misspelt element must not count as a sheet, and activeTab points to a sheet that is not
    // there. The reader must report this instead of returning an empty workbook.
    QXlsxTest::replacePart(&noSheet, QStringLiteral("xl/workbook.xml"),
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"" + MainNamespace
                               + "\"><bookViews><workbookView activeTab=\"5\"/></bookViews><sheets><she1t name=\"Remises\" "
                                 "sheetId=\"1\"/></sheets></workbook>");
    QTest::newRow("workbook without sheets") << packageBytes(noSheet) << QString() << qint64(0)
                                             << QStringLiteral("xl/workbook.xml: the workbook holds no sheet");
    QTest::newRow("malformed XML") << withSheet("<row><c><v>1</v></row>") << QString() << qint64(0)
                                   << QStringLiteral("xl/worksheets/sheet1.xml, line");
    // Nested entities multiply: a is 10 characters, b is 80, c is 640, and the cell would hold
    // 1,920. The error expected names the declaration itself, so the refusal does not depend on
    // how large the expanded text gets.
    QTest::newRow("entity expansion") << withSheetPart(
        "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><worksheet xmlns=\"" + MainNamespace + "\"><sheetData><row r=\"1\">"
        "<c r=\"A1\" t=\"inlineStr\"><is><t>&c;&c;&c;</t></is></c></row></sheetData></worksheet>")
        << QString() << qint64(0) << QStringLiteral("document type declarations are not accepted");
    // The table holds one string, index 0, so index 5 points past its end.
    QTest::newRow("shared string that does not exist") << withSheet(R"(<row r="1"><c r="A1" t="s"><v>5</v></c></row>)", "<si><t>a</t></si>")
                                                       << QString() << qint64(0) << QStringLiteral("shared string 5 does not exist");
    QTest::newRow("row 0 reference") << withSheet(R"(<row r="1"><c r="A0"><v>1</v></c></row>)") << QString() << qint64(0)
                                     << QStringLiteral("bad cell reference \"A0\"");
    // XFD is column 16384, the last one; XFE is the next.
    QTest::newRow("column past the last") << withSheet(R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)") << QString()
                                          << qint64(0) << QStringLiteral("bad cell reference \"XFE1\"");
    // The second cell has no reference and follows XFD1, so counting alone takes it to column
    // 16385. The check on written references does not cover this path.
    QTest::newRow("column past the last without references") << withSheet("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c></row>")
                                                             << QString() << qint64(0) << QStringLiteral("outside the sheet");
    // A sheet has 1,048,576 rows; this is the next number.
    QTest::newRow("row past the last") << withSheet(R"(<row r="1048577"><c><v>1</v></c></row>)") << QString() << qint64(0)
                                       << QStringLiteral("bad row number");
    QTest::newRow("number that is no number") << withSheet(R"(<row r="1"><c r="A1"><v>abc</v></c></row>)") << QString()
                                              << qint64(0) << QStringLiteral("bad number \"abc\"");
    // Qt's conversion to double accepts "nan" and "inf" as valid, so a check of its success flag
    // is not enough; this row and the next need an extra test for finite numbers.
    QTest::newRow("NaN as a number") << withSheet(R"(<row r="1"><c r="A1"><v>nan</v></c></row>)") << QString() << qint64(0)
                                     << QStringLiteral("bad number \"nan\"");
    QTest::newRow("infinity as a number") << withSheet(R"(<row r="1"><c r="A1"><v>inf</v></c></row>)") << QString()
                                          << qint64(0) << QStringLiteral("bad number \"inf\"");
    QTest::newRow("bad boolean") << withSheet(R"(<row r="1"><c r="A1" t="b"><v>yes</v></c></row>)") << QString()
                                 << qint64(0) << QStringLiteral("bad boolean");

    // The same sound workbook, written with a password. The block closes the file and removes its
    // directory once the bytes are copied.
    QByteArray encrypted;
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("e.xlsx"));
        QXlsxTest::writePackage(fileName, good, "secret");
        QFile file(fileName);
        file.open(QIODevice::ReadOnly);
        encrypted = file.readAll();
    }
    QTest::newRow("encrypted entries") << encrypted << QString() << qint64(0) << QStringLiteral("is encrypted");

    QTest::newRow("more cells than allowed") << withSheet(cells(4)) << QStringLiteral("maxCells") << qint64(3)
                                             << QStringLiteral("more than 3 cells");
    // maxCells bounds the shared string table as well. The sheet is empty here, so the two strings
    // alone exceed the limit of 1.
    QTest::newRow("more shared strings than allowed") << withSheet("", "<si><t>a</t></si><si><t>b</t></si>")
                                                      << QStringLiteral("maxCells") << qint64(1) << QStringLiteral("more than 1 strings");
    // This row and the next two reach maxRows in different ways: by the number of a row, by the
    // reference of a cell inside an allowed row, and by the count of row elements, three of them
    // all numbered 1.
    QTest::newRow("row past the allowed rows") << withSheet(R"(<row r="3"><c><v>1</v></c></row>)")
                                               << QStringLiteral("maxRows") << qint64(2) << QStringLiteral("more than 2 rows");
    QTest::newRow("cell past the allowed rows") << withSheet(R"(<row r="1"><c r="A3"><v>1</v></c></row>)")
                                                << QStringLiteral("maxRows") << qint64(2) << QStringLiteral("more than 2 rows");
    QTest::newRow("more rows than allowed") << withSheet(R"(<row r="1"/><row r="1"/><row r="1"/>)")
                                            << QStringLiteral("maxRows") << qint64(2) << QStringLiteral("more than 2 rows");
    QTest::newRow("more entries than allowed") << goodFile << QStringLiteral("maxEntries") << qint64(3)
                                               << QStringLiteral("more than 3 entries");
    QTest::newRow("file larger than allowed") << goodFile << QStringLiteral("maxFileSize") << qint64(100)
                                              << QStringLiteral("larger than 100 bytes");
    // The 40 cells take 10 * 15 + 30 * 16 = 630 bytes, so the sheet part exceeds 600 even before
    // its surrounding XML is counted.
    QTest::newRow("part larger than allowed") << withSheet(cells(40)) << QStringLiteral("maxPartSize") << qint64(600)
                                              << QStringLiteral("is larger than 600 bytes");
    // Here the sum over the parts is limited, while the limit for a single part keeps its default.
    QTest::newRow("parts larger in all than allowed") << goodFile << QStringLiteral("maxTotalSize") << qint64(700)
                                                      << QStringLiteral("larger than 700 bytes in all");
    // The 400 cells take over 6,000 bytes, but the headers claim 500, which is below the limit of
    // 600. A check of the claimed size alone would let the part through, so the reader must also
    // hold to the real data while unpacking.
    QByteArray lying = withSheet(cells(400));
    claimSize(&lying, 500);
    QTest::newRow("part larger than its header claims") << lying << QStringLiteral("maxPartSize") << qint64(600)
                                                        << QString();
    // Both sheets refer to the same part through rId1, which is enough to exceed a limit of one
    // sheet without adding a second part.
    Parts twoSheets = good;
    QXlsxTest::replacePart(&twoSheets, QStringLiteral("xl/workbook.xml"),
                           "<workbook xmlns=\"" + MainNamespace + "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                           "<sheets><sheet name=\"A\" r:id=\"rId1\"/><sheet name=\"B\" r:id=\"rId1\"/></sheets></workbook>");
    QTest::newRow("more sheets than allowed") << packageBytes(twoSheets) << QStringLiteral("maxSheets") << qint64(1)
                                              << QStringLiteral("more than 1 sheets");
}

// Opens each file under its limits and requires a complete refusal: a reason, no sheets and no
// cell values, so that nothing half read is left behind.
void TestQXlsxReader::refusesDamagedOrOversizedFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, limit);
    QFETCH(qint64, limitValue);
    QFETCH(QString, error);

    // Starts from the defaults and changes at most one limit. A row that names a new limit needs a
    // branch here, since an unknown name changes nothing.
    QXlsx::ReadLimits limits;
    if (limit == QLatin1String("maxCells"))
        limits.maxCells = limitValue;
    else if (limit == QLatin1String("maxRows"))
        limits.maxRows = int(limitValue);
    else if (limit == QLatin1String("maxEntries"))
        limits.maxEntries = int(limitValue);
    else if (limit == QLatin1String("maxFileSize"))
        limits.maxFileSize = limitValue;
    else if (limit == QLatin1String("maxPartSize"))
        limits.maxPartSize = limitValue;
    else if (limit == QLatin1String("maxTotalSize"))
        limits.maxTotalSize = limitValue;
    else if (limit == QLatin1String("maxSheets"))
        limits.maxSheets = int(limitValue);

    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("bad.xlsx"));
    QFile out(fileName);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    // Flushes the bytes to disk before Document opens the file by name.
    out.close();

    // Must be set before the Document is made. It also acts as a check: Qt Test fails the test if
    // the announced warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QXlsx::Document: cannot read")));
    Document document(fileName, limits);
    QVERIFY2(document.errorString().contains(error), qPrintable(document.errorString()));
    // Needed beside the line above, because every string contains the empty one: for rows without
    // an expected text, this is the check that an error was given.
    QVERIFY(!document.errorString().isEmpty());
    QCOMPARE(document.sheetNames(), QStringList());
    QVERIFY(!document.read(1, 1).isValid());
}

// Checks all 491,520 values and not the time taken; a return to slow insertion would show as a
// much longer run. The file also has to pass under the default limits.
void TestQXlsxReader::readsRowsFromTheLastColumnToTheFirst()
{
    // A file of 1.3 MB whose 30 rows list their 16,384 cells
    // from the last column to the first took over half a minute to read, each cell being
    // inserted before all the others of its row.
    constexpr int rows = 30;
    constexpr int lastColumn = 16384; // XFD, the last column of a sheet
    QByteArray sheetData;
    for (int row = 1; row <= rows; ++row) {
        sheetData += "<row r=\"" + QByteArray::number(row) + "\">";
        // Each cell carries its reference, so its place does not depend on its position in the
        // row. The value row * column lets a misplaced cell be noticed, and its maximum, 30 *
        // 16384, fits an int.
        for (int column = lastColumn; column >= 1; --column)
            sheetData += "<c r=\"" + columnName(column) + QByteArray::number(row) + "\"><v>" + QByteArray::number(row * column) + "</v></c>";
        sheetData += "</row>";
    }
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("reversed.xlsx"));
    QVERIFY(QXlsxTest::writePackage(fileName, QXlsxTest::minimalWorkbook(sheetData)));
    const Document document(fileName);
    QCOMPARE(document.errorString(), QString());
    QCOMPARE(document.dimension(), QXlsx::CellRange(1, 1, rows, lastColumn));
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= lastColumn; ++column) {
            // A plain comparison, with the message built on a mismatch alone, avoids formatting
            // text for nearly half a million cells and still names the place that failed.
            if (document.read(row, column) != QVariant(double(row * column)))
                QFAIL(qPrintable(QStringLiteral("row %1, column %2: %3").arg(row).arg(column).arg(document.read(row, column).toString())));
        }
    }
}

// Sets no limits of its own, so it checks that the default ones stop a small file that unpacks to
// a huge part.
void TestQXlsxReader::refusesZipBombUnderDefaultLimits()
{
    // 300 MiB of blanks inside a sheet part: a few hundred kilobytes once compressed.
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("bomb.xlsx"));
    Parts parts = QXlsxTest::minimalWorkbook("");
    QXlsxTest::replacePart(&parts, QStringLiteral("xl/worksheets/sheet1.xml"), QByteArray());
    // The package is first written without its sheet part, so that the part added below is the one
    // entry of that name.
    QVERIFY(QXlsxTest::writePackage(fileName, withoutPart(parts, QStringLiteral("xl/worksheets/sheet1.xml"))));
    {
        QuaZip zip(fileName);
        // mdAdd opens the existing zip to append entries; a create mode would discard the parts
        // already written.
        QVERIFY(zip.open(QuaZip::mdAdd));
        QuaZipFile part(&zip);
        QVERIFY(part.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("xl/worksheets/sheet1.xml"))));
        // One block of 1 MiB is written 300 times, so the test itself never holds the 300 MiB in
        // memory.
        const QByteArray blanks(1 << 20, ' ');
        for (int i = 0; i < 300; ++i)
            part.write(blanks);
        // The entry must be finished before the zip is closed, as closing writes the central
        // directory that lists it.
        part.close();
        zip.close();
    }
    // The shift binds tighter than the comparison, so the bound is 4 MiB. This shows that the file
    // itself is small, which matters because the message for an oversized file also contains
    // "larger than".
    QVERIFY(QFileInfo(fileName).size() < 4 << 20);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QXlsx::Document: cannot read")));
    Document document(fileName);
    QVERIFY2(document.errorString().contains(QStringLiteral("larger than")), qPrintable(document.errorString()));
    QCOMPARE(document.sheetNames(), QStringList());
}

// The parts are damaged before they are packed, so the zip and its checksums are sound and the
// damage reaches the XML reading instead of being caught while unpacking.
void TestQXlsxReader::damagedPartsGiveAWorkbookOrAnError()
{
    // Random damage to the parts of a small workbook (bytes changed, cut out or repeated, with
    // a fixed seed): each file must read as a workbook or be refused with an error, never crash.
    const Parts base = QXlsxTest::minimalWorkbook(
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><r><t>x</t></r></is></c>)"
        R"(<c r="C1"><v>1.5</v></c></row><row r="2"><c t="b"><v>1</v></c><c t="str"><f>1</f><v>ab</v></c></row>)",
        "<si><t>hello</t></si><si><r><t>a</t></r><rPh><t>b</t></rPh></si>");
    // The same seed gives the same sequence, so a failing file can be made again. Each draw
    // affects those after it: adding, removing or moving one changes the files that follow.
    QRandomGenerator random(20240501);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("damaged.xlsx"));
    // Silences the warnings of the refused files. ignoreMessage does not fit here, as it demands
    // its message and it is not known beforehand which files will be refused.
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    int refused = 0;
    for (int i = 0; i < 300; ++i) {
        Parts parts = base;
        // A reference into this round's copy, so the damage ends up in the package while base
        // stays intact for the next round.
        QByteArray &part = parts[random.bounded(int(parts.size()))].second;
        // One to three changes per file. The loop stops when a part has become empty, since there
        // is then no position left to draw.
        for (int k = 1 + random.bounded(3); k > 0 && !part.isEmpty(); --k) {
            const int at = random.bounded(int(part.size()));
            switch (random.bounded(3)) {
            case 0: part[at] = char(random.bounded(256)); break;
            // Cuts 1 to 8 bytes, or fewer near the end, where remove stops at the last byte.
            case 1: part.remove(at, 1 + random.bounded(8)); break;
            // Repeats up to 19 bytes from anywhere in the part. mid returns a copy, so inserting
            // into the same array does not disturb the source; a drawn length of 0 changes
            // nothing.
            default: part.insert(at, part.mid(random.bounded(int(part.size())), random.bounded(20))); break;
            }
        }
        QVERIFY(QXlsxTest::writePackage(fileName, parts));
        Document document(fileName);
        if (!document.errorString().isEmpty()) {
            ++refused;
            // A refused file must not leave sheets behind, the same rule as for the files refused
            // above.
            QVERIFY(document.sheetNames().isEmpty());
        }
    }
    // Puts the earlier handler back, so that messages of later tests are shown and seen by Qt Test
    // again.
    qInstallMessageHandler(previous);
    // Both outcomes have to occur. No refusal at all would mean that damage goes unnoticed, and
    // 300 refusals would mean that no file was read through to the end.
    QVERIFY(refused > 0 && refused < 300);
}

// Runs the tests on a QCoreApplication, so no display is needed. The include after it is required
// because a class with Q_OBJECT is defined in a .cpp file, and its generated code must be compiled
// where the class is known.
QTEST_GUILESS_MAIN(TestQXlsxReader)
#include "tst_QXlsxReader.moc"
