// Writes the seed templates of the Word target into the folder given as argument, built with
// the Word tests' template builder: every form of field, the order forms' nesting of regions,
// and the other kinds of region.
#include "DocxBuilder.h"
#include "FuzzFiles.h"


#include <cstdio>

using namespace DocxBuilder;

int main(int argc, char** argv)
{
    const QDir folder = SumalsFuzz::seedFolder(argc, argv);

    // Plain fields as simple, complex and split fields, in the body and in a header.
    const QString fields = paragraph(run(QStringLiteral("Hello ")) + simpleField(QStringLiteral("Name")) + run(QStringLiteral(", ")))
        + paragraph(complexField(QStringLiteral("Warnings")) + splitField(QStringLiteral("Total")))
        + table({{textParagraph(QStringLiteral("cell")), paragraph(splitField(QStringLiteral("Name")))}});

    // The panel form's shape: a region of paragraphs per panel holding a region of paragraphs per
    // brand, which holds a region of table rows per material, then a page break.
    const QString nested = paragraph(regionStart(QStringLiteral("Tableau")) + complexField(QStringLiteral("Name")))
        + paragraph(regionStart(QStringLiteral("Marque")) + splitField(QStringLiteral("Name")))
        + table({{textParagraph(QStringLiteral("Ref")), textParagraph(QStringLiteral("Qty"))},
                 {paragraph(regionStart(QStringLiteral("Materiel")) + complexField(QStringLiteral("Ref"))),
                  paragraph(splitField(QStringLiteral("Qty")) + regionEnd(QStringLiteral("Materiel")))}})
        + paragraph(simpleField(QStringLiteral("Empty")) + regionEnd(QStringLiteral("Marque")))
        + paragraph(simpleField(QStringLiteral("PageBreak")) + regionEnd(QStringLiteral("Tableau")));

    // A region of runs inside one paragraph, a region of rows over two rows, and a region that
    // no source fills.
    const QString regions = paragraph(regionStart(QStringLiteral("Tableau")) + run(QStringLiteral("["))
                                      + splitField(QStringLiteral("Ref")) + run(QStringLiteral("]")) + regionEnd(QStringLiteral("Tableau")))
        + table({{paragraph(regionStart(QStringLiteral("Tableau")) + simpleField(QStringLiteral("Name")))},
                 {paragraph(simpleField(QStringLiteral("None")) + regionEnd(QStringLiteral("Tableau")))},
                 {textParagraph(QStringLiteral("total"))}})
        + paragraph(regionStart(QStringLiteral("Other")) + simpleField(QStringLiteral("Name")) + regionEnd(QStringLiteral("Other")));

    const QList<std::pair<QString, QByteArray>> seeds = {
        {QStringLiteral("fields.docx"), docx(fields, paragraph(simpleField(QStringLiteral("Name"))))},
        {QStringLiteral("nested.docx"), docx(nested)},
        {QStringLiteral("regions.docx"), docx(regions)},
    };
    for (const auto& [name, bytes] : seeds) {
        if (!writeFile(folder.filePath(name), bytes)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
