// Writes the seed workbooks of the workbook target into the folder given as argument, made by
// the workbook tests' package builder: every kind of cell the reader takes, and a workbook in
// the shape of a discount import. (The layer's own writer loads its library in a way the
// sanitizers cannot follow, so it makes no seed here.)
#include "FuzzFiles.h"
#include "PackageBuilder.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QDir folder = SumalsFuzz::seedFolder(argc, argv);

    // Shared strings (one of them in rich-text runs), inline strings, numbers, booleans,
    // formulas with cached text, number and error results, and cells without references.
    const QByteArray sheetData =
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr"><is><t>inline</t></is></c></row>)"
        R"(<row r="2"><c r="A2"><v>1.5</v></c><c r="B2"><v>-2E3</v></c><c r="C2" t="b"><v>1</v></c><c r="D2" t="b"><v>0</v></c></row>)"
        R"(<row r="3"><c r="A3" t="str"><f>"a"&amp;"b"</f><v>ab</v></c><c r="B3"><f>1+2</f><v>3</v></c><c r="C3" t="e"><f>1/0</f><v>#DIV/0!</v></c></row>)"
        R"(<row><c><v>7</v></c><c t="inlineStr"><is><r><t>x</t></r><r><t>_x0041_</t></r></is></c></row>)";
    const QByteArray sharedStrings = R"(<si><t>MERV</t></si><si><r><t>rich </t></r><r><t>text</t></r></si>)";
    if (!QXlsxTest::writePackage(folder.filePath(QStringLiteral("cells.xlsx")), QXlsxTest::minimalWorkbook(sheetData, sharedStrings))) {
        std::fprintf(stderr, "cannot write cells.xlsx\n");
        return 1;
    }

    // Code, label and percent per family, as the discount window imports them; a blank row
    // between the families, and a percent written as text.
    const QByteArray discountRows =
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>Family one</t></is></c><c r="C1"><v>12.5</v></c></row>)"
        R"(<row r="3"><c r="A3" t="s"><v>1</v></c><c r="B3" t="s"><v>2</v></c><c r="C3" t="inlineStr"><is><t>7,5</t></is></c></row>)"
        R"(<row r="4"><c r="A4" t="inlineStr"><is><t>F3</t></is></c><c r="C4" t="b"><v>0</v></c></row>)";
    const QByteArray discountStrings = R"(<si><t>F1</t></si><si><t>F2</t></si><si><t>Deux</t></si>)";
    QXlsxTest::Parts discounts = QXlsxTest::minimalWorkbook(discountRows, discountStrings);
    QXlsxTest::replacePart(&discounts, QStringLiteral("xl/workbook.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><bookViews><workbookView activeTab=\"0\"/></bookViews>"
        "<sheets><sheet name=\"Remises\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    if (!QXlsxTest::writePackage(folder.filePath(QStringLiteral("discounts.xlsx")), discounts)) {
        std::fprintf(stderr, "cannot write discounts.xlsx\n");
        return 1;
    }
    return 0;
}
