// The Excel exporter's workbooks, read back by our own reader and by two readers that no one
// here wrote (openpyxl and LibreOffice Calc).
#include "ExcelExporter.h"
#include "ExportFixture.h"
#include "KorvoPanel.h"
#include "KorvoStudy.h"
#include "OutsideReaders.h"
#include "SampleStudy.h"

#include <QXlsx/Document.h>

#include <QAbstractProxyModel>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using Exporter::ExcelExporter;

namespace {

// Reference, Qty, "Unit price" (3 decimals), Total (0 decimals), "Margin rate" (none given):
// the designation is not chosen, but still gets its width.
const QList<int> Columns{0, 2, 3, 4, 5};
// Indexed by position in Columns, not by model column: entry 2 is "Unit price", model column 3. An
// empty entry means that no number format is set, as for Total with its 0 decimals, while a column
// without given decimals gets two.
const QStringList ColumnFormats{QString(), QString(), QStringLiteral("#0.000"), QString(), QStringLiteral("#0.00")};
const QVariantList Header{QStringLiteral("Reference"), QStringLiteral("Qty"), QStringLiteral("Unit price"),
                          QStringLiteral("Total"), QStringLiteral("Margin rate")};

// What one sheet must hold, both as stored values and as displayed text. A row in "rows" may stop
// early, and the cells after its end count as empty; a row in "shown" needs all five entries.
struct ExpectedSheet
{
    QString name;
    QList<QVariantList> rows;       // from row 1; an invalid value is an empty cell
    QList<QStringList> shown;       // the same rows as LibreOffice shows them
};

// The model's empty rows are missing here because the proxy chain removes them, and so are the
// child rows, since the detailed option is off. Total has no number format and shows its full
// value, 1234.5678, while "Unit price" shows the same number as 1234.568.
QList<ExpectedSheet> expectedPanelSheets()
{
    const QVariant none;
    const QVariantList wiring{QStringLiteral("Wiring")};
    // The quantity is an int in the model but a double here, as a workbook's numbers are read
    // back. Checks that choose by type must therefore treat column 1 separately.
    const QVariantList cable{QStringLiteral("CAB-3G"), 100.0, 0.845, 84.5, -0.05};
    const QVariantList wiringTotal{QStringLiteral("Total Wiring"), none, none, 84.5};
    const QStringList shownHeader{QStringLiteral("Reference"), QStringLiteral("Qty"), QStringLiteral("Unit price"),
                                  QStringLiteral("Total"), QStringLiteral("Margin rate")};
    const QStringList shownWiring{QStringLiteral("Wiring"), {}, {}, {}, {}};
    const QStringList shownCable{QStringLiteral("CAB-3G"), QStringLiteral("100"), QStringLiteral("0.845"),
                                 QStringLiteral("84.5"), QStringLiteral("-0.05")};
    const QStringList shownWiringTotal{QStringLiteral("Total Wiring"), {}, {}, QStringLiteral("84.5"), {}};
    return {
        {QStringLiteral("Main board"),
         {Header,
          {QStringLiteral("Protection")},
          {QStringLiteral("REF-16A"), 2.0, 12.5, 25.0, 0.125},
          {QStringLiteral("900-BOX"), 1.0, 1234.5678, 1234.5678, 12.0},
          {QStringLiteral("Total Protection"), none, none, 1259.5678},
          wiring, cable, wiringTotal},
         {shownHeader,
          {QStringLiteral("Protection"), {}, {}, {}, {}},
          {QStringLiteral("REF-16A"), QStringLiteral("2"), QStringLiteral("12.500"), QStringLiteral("25"), QStringLiteral("0.13")},
          {QStringLiteral("900-BOX"), QStringLiteral("1"), QStringLiteral("1234.568"), QStringLiteral("1234.5678"), QStringLiteral("12.00")},
          {QStringLiteral("Total Protection"), {}, {}, QStringLiteral("1259.5678"), {}},
          shownWiring, shownCable, shownWiringTotal}},
        {QStringLiteral("Lighting board"),
         {Header, wiring, cable, wiringTotal},
         {shownHeader, shownWiring, shownCable, shownWiringTotal}},
    };
}

// Owns the study and the models of one export. The exporter gets plain pointers to them, so this
// object has to live until the export is done.
struct PanelExport
{
    std::unique_ptr<SumalsTest::SampleStudy> study = ExportTest::makeExportStudy();
    std::unique_ptr<QStandardItemModel> main = ExportTest::makeGroupedModel();
    std::unique_ptr<QStandardItemModel> lighting = ExportTest::makeSmallModel();
};

// Exports through the chain the export window stacks for Excel (no locale proxy); the file's
// path, or empty when the export failed.
QString exportWorkbook(ExcelExporter& exporter, const QString& fileName, const QList<QAbstractItemModel*>& models,
                       const QList<KorvoPanel*>& panels, KorvoUser* user, const QList<int>& columns = Columns)
{
    // The proxies exist just for this call, while the exporter keeps a pointer to the outermost
    // one. To export again with the same exporter, go through this function, which sets a new
    // chain first.
    ExportTest::ExportChain chain(false);
    exporter.setPanels(panels);
    exporter.setColumns(columns);
    exporter.setProxyModel(chain.outermost());
    return exporter.doExport(fileName, models, user) ? fileName : QString();
}

QString exportPanels(const QTemporaryDir& dir, PanelExport& data)
{
    ExcelExporter exporter(Exporter::Panels);
    // Models and panels are matched by position: the first model's rows go to the sheet named
    // after the first panel.
    return exportWorkbook(exporter, dir.filePath(QStringLiteral("panels.xlsx")), {data.main.get(), data.lighting.get()},
                          ExportTest::exportPanels(*data.study), data.study->user());
}

// Column A of the current sheet, row by row.
QStringList firstColumn(const QXlsx::Document& document)
{
    // Goes by the sheet's last used row; an empty cell adds an empty string, so an entry's index
    // plus one is its row number.
    QStringList cells;
    for (int row = 1; row <= document.dimension().lastRow(); ++row)
        cells.append(document.read(row, 1).toString());
    return cells;
}

// A model with one row holding the number, so that a sheet can be traced back to the panel it was
// written for.
std::unique_ptr<QStandardItemModel> markerModel(int marker)
{
    return ExportTest::makeCellModel(QStringLiteral("Panel"), {marker});
}

} // namespace

// Each test exports into a temporary folder of its own and reads the file back, so the tests do
// not depend on their order. A slot ending in "_data" supplies the rows for the slot of the same
// name without that ending.
class TestExcelExporter : public QObject
{
    Q_OBJECT

private slots:
    void panelSheetsReadBackByOurReader();
    void panelSheetsReadByOpenpyxl();
    void panelSheetsReadByLibreOffice();
    void studySheetIsNamedAfterTheStudy();
    void detailedReplacesParentsByTheirChildren();
    void sheetNamesAreMadeValidAndUnique_data();
    void sheetNamesAreMadeValidAndUnique();
    void valuesTheWorkbookCannotHoldAreWrittenAsText();
    void textLongerThanACellIsCut_data();
    void textLongerThanACellIsCut();
    void failedSaveReturnsFalse();
};

void TestExcelExporter::panelSheetsReadBackByOurReader()
{
    QTemporaryDir dir;
    PanelExport data;
    const QString fileName = exportPanels(dir, data);
    QVERIFY(!fileName.isEmpty());

    QXlsx::Document document(fileName);
    QCOMPARE(document.errorString(), QString());
    const QList<ExpectedSheet> expected = expectedPanelSheets();
    QCOMPARE(document.sheetNames(), QStringList({expected[0].name, expected[1].name}));
    // The workbook must open on the first panel's sheet, not on the one written last.
    QCOMPARE(document.currentSheetName(), expected[0].name);
    for (const ExpectedSheet& sheet : expected) {
        QVERIFY(document.selectSheet(sheet.name));
        // The header fills all five columns, so the used range is five wide even where the other
        // rows are shorter.
        QCOMPARE(document.dimension(), QXlsx::CellRange(1, 1, int(sheet.rows.size()), int(Columns.size())));
        for (int row = 0; row < sheet.rows.size(); ++row) {
            for (int column = 0; column < Columns.size(); ++column) {
                // value() gives an invalid variant past the end of a short row, so the missing
                // cells are checked to be empty too.
                const QVariant value = sheet.rows[row].value(column);
                QCOMPARE(document.read(row + 1, column + 1), value);
                // Picks the cells that can carry a format: numbers below the header, except
                // quantities. In row 3 of the sheet, 12.5 must have "#0.000", while 2 must have
                // none although it is a double as well.
                const bool decimal = value.typeId() == QMetaType::Double && row > 0 && column != 1;
                QCOMPARE(document.cellFormat(row + 1, column + 1).numberFormat(),
                         decimal ? ColumnFormats[column] : QString());
            }
        }
        // All six columns of the model, chosen or not, are 30 wide.
        for (int column = 1; column <= 6; ++column)
            QVERIFY2(std::abs(document.columnWidth(column) - 30.0) < 1.0, qPrintable(QString::number(column)));
        // The width is set for the model's six columns and must not spill over to the next one.
        QCOMPARE(document.columnWidth(7), 0.0);
    }
}

// Goes through the expected cells, then compares counts. The first sheet has 26 filled cells and
// the second 13, so a surplus cell anywhere fails the test even though the loop never looks at its
// position.
void TestExcelExporter::panelSheetsReadByOpenpyxl()
{
    QTemporaryDir dir;
    PanelExport data;
    const QString fileName = exportPanels(dir, data);
    QVERIFY(!fileName.isEmpty());

    const QXlsxTest::OutsideWorkbook workbook = QXlsxTest::readWithOpenpyxl(fileName);
    QCOMPARE(workbook.error, QString());
    const QList<ExpectedSheet> expected = expectedPanelSheets();
    QCOMPARE(workbook.sheetNames(), QStringList({expected[0].name, expected[1].name}));
    QCOMPARE(workbook.active, 0);
    for (int s = 0; s < expected.size(); ++s) {
        const QXlsxTest::OutsideSheet& sheet = workbook.sheets[s];
        int cellCount = 0;
        for (int row = 0; row < expected[s].rows.size(); ++row) {
            for (int column = 0; column < expected[s].rows[row].size(); ++column) {
                const QVariant value = expected[s].rows[row][column];
                const QXlsxTest::OutsideCell* cell = sheet.cell(row + 1, column + 1);
                if (!value.isValid()) {
                    // An empty value must leave no cell at all in the file, not a cell with an
                    // empty text.
                    QVERIFY(!cell);
                    continue;
                }
                ++cellCount;
                QVERIFY(cell);
                if (value.typeId() == QMetaType::QString) {
                    QCOMPARE(cell->type, QStringLiteral("s"));
                    QCOMPARE(cell->value.toString(), value.toString());
                    QCOMPARE(cell->numberFormat, QStringLiteral("General"));
                } else {
                    QCOMPARE(cell->type, QStringLiteral("n"));
                    QCOMPARE(cell->value.toDouble(), value.toDouble());
                    // openpyxl reports "General" for a cell without a number format of its own,
                    // where our reader gives an empty string.
                    const QString code = column == 1 || ColumnFormats[column].isEmpty() ? QStringLiteral("General")
                                                                                        : ColumnFormats[column];
                    QCOMPARE(cell->numberFormat, code);
                }
            }
        }
        QCOMPARE(sheet.cells.size(), cellCount);
        QCOMPARE(sheet.widths.size(), 6);
        // Widths need not come back exactly; a difference below 1 passes, so 30.7 is accepted and
        // 31 is not.
        for (double width : sheet.widths)
            QVERIFY(std::abs(width - 30.0) < 1.0);
    }
}

// Compares displayed texts instead of stored values, which shows that the number formats work in a
// real spreadsheet program: 0.125 with "#0.00" must appear as 0.13.
void TestExcelExporter::panelSheetsReadByLibreOffice()
{
    QTemporaryDir dir;
    PanelExport data;
    const QString fileName = exportPanels(dir, data);
    QVERIFY(!fileName.isEmpty());

    QString error;
    const auto sheets = QXlsxTest::readWithLibreOffice(fileName, &error);
    QCOMPARE(error, QString());
    // The lookup by name below would not notice an additional sheet, so the number of sheets is
    // checked first. A missing name yields an empty list there and fails the comparison.
    QCOMPARE(sheets.size(), 2);
    for (const ExpectedSheet& expected : expectedPanelSheets())
        QCOMPARE(sheets.value(expected.name), expected.shown);
}

void TestExcelExporter::studySheetIsNamedAfterTheStudy()
{
    QTemporaryDir dir;
    PanelExport data;
    ExcelExporter exporter(Exporter::Study);
    QCOMPARE(int(exporter.options()), 14);
    QCOMPARE(exporter.extension(), QStringLiteral("xlsx"));
    // No panels are passed: for this type the sheet's name comes from the study, which the
    // exporter can reach through the user.
    const QString fileName = exportWorkbook(exporter, dir.filePath(QStringLiteral("study.xlsx")), {data.main.get()},
                                            {}, data.study->user());
    QVERIFY(!fileName.isEmpty());

    QXlsx::Document document(fileName);
    QCOMPARE(document.sheetNames(), QStringList{QStringLiteral("Study %1 ; B")});
    QCOMPARE(firstColumn(document).size(), expectedPanelSheets()[0].rows.size());
    // Row 1 is the header and row 2 the group "Protection", so row 3 is REF-16A, and the third
    // exported column is its unit price.
    QCOMPARE(document.read(3, 3), QVariant(12.5));

    // A study name a sheet cannot have is mended like a panel's.
    data.study->study()->setName(QStringLiteral("Study/2024: draft?"));
    // Writes to the same path again. Just the new sheet name may be found afterwards, so the
    // earlier workbook must be replaced, not extended. The slash, the colon and the question mark
    // each become an underscore, and the spaces stay.
    ExcelExporter again(Exporter::Study);
    QVERIFY(!exportWorkbook(again, fileName, {data.main.get()}, {}, data.study->user()).isEmpty());
    QCOMPARE(QXlsx::Document(fileName).sheetNames(), QStringList{QStringLiteral("Study_2024_ draft_")});
}

// With the detailed option, 900-BOX gives way to CH-1 and CH-2, and the group's total to its
// child. CH-2 itself stays although it has a child, and GC-1 follows it.
void TestExcelExporter::detailedReplacesParentsByTheirChildren()
{
    QTemporaryDir dir;
    PanelExport data;
    ExcelExporter exporter(Exporter::Panels);
    exporter.setUserOption(SumalSettings::Detailed, true);
    const QString fileName = exportWorkbook(exporter, dir.filePath(QStringLiteral("detailed.xlsx")), {data.main.get()},
                                            {ExportTest::exportPanels(*data.study).first()}, data.study->user());
    QVERIFY(!fileName.isEmpty());

    QXlsx::Document document(fileName);
    // 900-BOX and the Protection total have children: their children stand in their place.
    QCOMPARE(firstColumn(document).join(u' '),
             QStringLiteral("Reference Protection REF-16A CH-1 CH-2 GC-1 under total Wiring CAB-3G Total Wiring"));
    // Counting the names above, row 6 is GC-1, a row two levels below 900-BOX: nested rows must
    // bring their values and their number formats along.
    QCOMPARE(document.read(6, 3), QVariant(1.5));
    QCOMPARE(document.cellFormat(6, 3).numberFormat(), QStringLiteral("#0.000"));
}

void TestExcelExporter::sheetNamesAreMadeValidAndUnique_data()
{
    QTest::addColumn<QStringList>("panelNames");
    QTest::addColumn<QStringList>("sheetNames");

    // 31 characters is the longest name a sheet can have, so this text just fits.
    const QString long31(31, u'x');
    QTest::newRow("same name twice") << QStringList{"Board", "Board"} << QStringList{"Board", "Board (2)"};
    // Sheet names are compared without regard to case. A numbered name keeps its own spelling, and
    // the count goes on from one clash to the next.
    QTest::newRow("names that differ in case only") << QStringList{"Board", "BOARD", "board"}
                                                    << QStringList{"Board", "BOARD (2)", "board (3)"};
    // The first panel already holds "Board (2)". The second can take plain "Board", and the third
    // has to skip 2 and becomes "Board (3)".
    QTest::newRow("a name that looks like a numbered one")
        << QStringList{"Board (2)", "Board", "Board"} << QStringList{"Board (2)", "Board", "Board (3)"};
    QTest::newRow("characters a sheet name cannot hold")
        << QStringList{"A/B:C*D?E[F]G\\H", "tab\there"} << QStringList{"A_B_C_D_E_F_G_H", "tab_here"};
    // An apostrophe is forbidden just at the ends of a sheet name, so the one inside "Jean's" must
    // survive.
    QTest::newRow("apostrophes first and last") << QStringList{"'Quoted'", "Jean's"} << QStringList{"_Quoted_", "Jean's"};
    QTest::newRow("longer than 31 characters") << QStringList{QString(40, u'x')} << QStringList{long31};
    // Both names are cut to the same 31 characters. The suffix " (2)" takes 4 of them, so the
    // second name keeps 27, and its total is 31 again.
    QTest::newRow("long names alike in their first 31 characters")
        << QStringList{long31 + "A", long31 + "B"} << QStringList{long31, QString(27, u'x') + " (2)"};
    // The last character takes two QChars, numbers 31 and 32. A cut after 31 would leave half of
    // it, so the whole character goes and 30 remain.
    QTest::newRow("cut between the halves of a character")
        << QStringList{QString(30, u'x') + QStringLiteral("\U0001F50C")} << QStringList{QString(30, u'x')};
    // An empty name is replaced by the text for unnamed items, here the bare translation key, and
    // the replacement is numbered like any other name.
    QTest::newRow("empty names") << QStringList{"", ""} << QStringList{"IDS_SANS_NOM", "IDS_SANS_NOM (2)"};
    // Excel reserves this name, so it gets a number even though no other sheet bears it.
    QTest::newRow("a name the workbook keeps for itself") << QStringList{"History"} << QStringList{"History (2)"};
    // Uniqueness has to be checked after the forbidden characters are replaced: the two names
    // differ before that and are equal afterwards.
    QTest::newRow("mended names that meet") << QStringList{"A/B", "A:B"} << QStringList{"A_B", "A_B (2)"};
}

// Checks the names and also that each sheet holds the right panel's rows, since a mix-up between
// renamed panels would leave the list of names correct.
void TestExcelExporter::sheetNamesAreMadeValidAndUnique()
{
    QFETCH(QStringList, panelNames);
    QFETCH(QStringList, sheetNames);

    // One panel per name, each with its own marker in its one row.
    SumalsTest::SampleStudy study;
    QList<KorvoPanel*> panels;
    // Owns the panels, while the list passed to the exporter holds plain pointers; both vectors
    // must stay alive during the export.
    std::vector<std::unique_ptr<KorvoPanel>> owned;
    std::vector<std::unique_ptr<QStandardItemModel>> models;
    QList<QAbstractItemModel*> modelList;
    for (int i = 0; i < panelNames.size(); ++i) {
        owned.push_back(std::make_unique<KorvoPanel>());
        owned.back()->setName(panelNames[i]);
        panels.append(owned.back().get());
        models.push_back(markerModel(i));
        modelList.append(models.back().get());
    }
    QTemporaryDir dir;
    ExcelExporter exporter(Exporter::Panels);
    const QString fileName = exportWorkbook(exporter, dir.filePath(QStringLiteral("names.xlsx")), modelList, panels,
                                            study.user(), {0});
    QVERIFY(!fileName.isEmpty());

    QXlsx::Document document(fileName);
    QCOMPARE(document.sheetNames(), sheetNames);
    QCOMPARE(document.currentSheetName(), sheetNames.first());
    for (int i = 0; i < sheetNames.size(); ++i) {
        QVERIFY(document.selectSheet(sheetNames[i]));
        // One header row and one marker row, in a single column.
        QCOMPARE(document.dimension(), QXlsx::CellRange(1, 1, 2, 1));
        QCOMPARE(document.read(2, 1), QVariant(double(i)));
    }
    QCOMPARE(QXlsxTest::readWithOpenpyxl(fileName).sheetNames(), sheetNames);
}

// Values that a numeric cell cannot represent must arrive as readable text instead of being lost
// or altered. Texts that look like a formula or a link must remain plain texts, and a boolean
// keeps its type.
void TestExcelExporter::valuesTheWorkbookCannotHoldAreWrittenAsText()
{
    // 2^53 + 1 is the smallest positive integer a double cannot hold: as a number it would turn
    // into 9007199254740992, so its digits are expected as text, ending in 3.
    const QVariantList values{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              QDate(2024, 5, 1), (qlonglong(1) << 53) + 1, QStringLiteral("=SUM(A1:A2)"),
                              QStringLiteral("http://example.com"), true};
    const QVariantList written{QStringLiteral("nan"), QStringLiteral("inf"), QStringLiteral("2024-05-01"),
                               QStringLiteral("9007199254740993"), QStringLiteral("=SUM(A1:A2)"),
                               QStringLiteral("http://example.com"), true};
    auto model = ExportTest::makeCellModel(QStringLiteral("Value"), values);
    SumalsTest::SampleStudy study;
    KorvoPanel panel;
    panel.setName(QStringLiteral("Values"));
    QTemporaryDir dir;
    ExcelExporter exporter(Exporter::Panels);
    const QString fileName = exportWorkbook(exporter, dir.filePath(QStringLiteral("values.xlsx")), {model.get()},
                                            {&panel}, study.user(), {0});
    QVERIFY(!fileName.isEmpty());

    QXlsx::Document document(fileName);
    const QXlsxTest::OutsideWorkbook openpyxl = QXlsxTest::readWithOpenpyxl(fileName);
    QCOMPARE(openpyxl.error, QString());
    // Entry i stands in row i + 2, because row 1 holds the header.
    for (int i = 0; i < written.size(); ++i) {
        QCOMPARE(document.read(i + 2, 1), written[i]);
        const QXlsxTest::OutsideCell* cell = openpyxl.sheets.value(0).cell(i + 2, 1);
        QVERIFY(cell);
        // The stored type matters as well as the value: a formula or a number would not have type
        // "s".
        QCOMPARE(cell->type, written[i].typeId() == QMetaType::Bool ? QStringLiteral("b") : QStringLiteral("s"));
    }
}

void TestExcelExporter::textLongerThanACellIsCut_data()
{
    QTest::addColumn<QString>("text");
    // Counts the QChars of the given text that are kept, not the characters stored in the cell;
    // the two differ once escapes are involved.
    QTest::addColumn<int>("written");
    const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("plain text") << QString(40000, u'a') << 32767;
    // The pair would take places 32,767 and 32,768. Half of it cannot be written, so the text ends
    // one short of the limit.
    QTest::newRow("a surrogate pair across the limit stays whole or goes")
        << QString(32766, u'a') + smiley + QString(10, u'b') << 32766;
    // 32,765 + 2 is exactly 32,767, so the pair fits and just the "b" is dropped.
    QTest::newRow("a pair just inside the limit is kept") << QString(32765, u'a') + smiley + u'b' << 32767;
    // Each "_x0041_" is stored escaped, 13 characters in the cell: 2520 of them and the six
    // characters of the next one fill it.
    QTest::newRow("escaped texts count as the cell holds them") << QStringLiteral("_x0041_").repeated(5000)
                                                                 << 2520 * 7 + 6;
}

// A cell holds 32,767 characters: a longer text keeps its beginning, with a warning, instead of
// leaving the cell empty.
void TestExcelExporter::textLongerThanACellIsCut()
{
    QFETCH(QString, text);
    QFETCH(int, written);
    // The second row shows that cutting one text does not disturb the cells that follow.
    auto model = ExportTest::makeCellModel(QStringLiteral("Value"), {text, QStringLiteral("after")});
    SumalsTest::SampleStudy study;
    KorvoPanel panel;
    panel.setName(QStringLiteral("Long"));
    QTemporaryDir dir;
    ExcelExporter exporter(Exporter::Panels);
    // Has to be set before the export that prints the warning. The test also fails if the warning
    // never comes, so this checks the message with both of its numbers: the full length and the
    // part written.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Excel export: the text of row 2, column 1 has %1 characters.* "
                                                           "its first %2 are written$")
                                                .arg(text.size())
                                                .arg(written)));
    const QString fileName = exportWorkbook(exporter, dir.filePath(QStringLiteral("long.xlsx")), {model.get()},
                                            {&panel}, study.user(), {0});
    QVERIFY(!fileName.isEmpty());

    QXlsx::Document document(fileName);
    // The reader undoes the escaping, so the result is compared with the beginning of the text as
    // it was given.
    QCOMPARE(document.read(2, 1).toString(), text.left(written));
    QCOMPARE(document.read(3, 1).toString(), QStringLiteral("after"));
    const QXlsxTest::OutsideWorkbook openpyxl = QXlsxTest::readWithOpenpyxl(fileName);
    // A text over the limit or a broken character could make the file unreadable elsewhere, hence
    // the second reader.
    QCOMPARE(openpyxl.error, QString());
}

// The folder "missing" is never created, so the file cannot be opened for writing. The failure
// must reach the caller as false, which exportWorkbook() turns into an empty path, and must be
// logged too.
void TestExcelExporter::failedSaveReturnsFalse()
{
    QTemporaryDir dir;
    PanelExport data;
    ExcelExporter exporter(Exporter::Panels);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to save")));
    QVERIFY(exportWorkbook(exporter, dir.filePath(QStringLiteral("missing/panels.xlsx")), {data.main.get()},
                           {ExportTest::exportPanels(*data.study).first()}, data.study->user())
                .isEmpty());
}

// Runs with a QCoreApplication, so no display is needed; code that requires a QGuiApplication
// cannot be used in these tests.
QTEST_GUILESS_MAIN(TestExcelExporter)
#include "tst_ExcelExporter.moc"
