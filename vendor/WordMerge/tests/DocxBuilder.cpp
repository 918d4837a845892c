/*
 * Composes WordprocessingML as text from the inside out: runs and fields go into paragraphs,
 * paragraphs into table cells or a body, and docxParts() wraps the body in the parts of a package,
 * which zip() packs. Texts and field names are escaped where a run or field is built, whereas
 * paragraph(), table() and docxParts() insert their arguments as ready markup. Plain text must
 * therefore pass through run() or textParagraph() first. The snippets carry no namespace
 * declarations of their own and rely on the "w" and "r" prefixes that docxParts() binds on the
 * root elements.
 */
#include "DocxBuilder.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QBuffer>
#include <QFile>

namespace DocxBuilder {

namespace {

const char* const wordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char* const relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Escapes the double quote as well as the angle brackets and the ampersand, so the result fits an
// attribute value too, as simpleField() needs.
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// A complex field needs its marks in the order begin, separate, end: the instruction stands before
// "separate", the shown result after it.
QString fieldRun(const char* type)
{
    return QStringLiteral("<w:r><w:fldChar w:fldCharType=\"%1\"/></w:r>").arg(QLatin1String(type));
}

// xml:space keeps the blanks at the edges of the text. splitField() depends on it: the blanks that
// end one run are all that parts the keyword from the name in the next.
QString instructionRun(const QString& text)
{
    return QStringLiteral("<w:r><w:instrText xml:space=\"preserve\">%1</w:instrText></w:r>").arg(escaped(text));
}

// The bold property gives the result of a field a format of its own, unlike the text of run(),
// which has none.
QString placeholder(const QString& name)
{
    return QStringLiteral("<w:r><w:rPr><w:b/></w:rPr><w:t>\u00AB%1\u00BB</w:t></w:r>").arg(escaped(name));
}

} // namespace

QString run(const QString& text)
{
    return QStringLiteral("<w:r><w:t xml:space=\"preserve\">%1</w:t></w:r>").arg(escaped(text));
}

QString paragraph(const QString& runs)
{
    return QStringLiteral("<w:p>%1</w:p>").arg(runs);
}

QString textParagraph(const QString& text)
{
    return paragraph(run(text));
}

QString simpleField(const QString& name)
{
    // The name goes in unquoted and should hold no blank, since DocxReader takes a name to end at
    // the first white space. Both places are filled in one pass, so a "%2" inside the name stays
    // as it is.
    return QStringLiteral("<w:fldSimple w:instr=\" MERGEFIELD %1 \\* MERGEFORMAT \">%2</w:fldSimple>")
        .arg(escaped(name), placeholder(name));
}

// Returns five sibling runs without an enclosing element; the caller has to put them into one
// paragraph.
QString complexField(const QString& name)
{
    return fieldRun("begin") + instructionRun(QStringLiteral(" MERGEFIELD %1 \\* MERGEFORMAT ").arg(name))
        + fieldRun("separate") + placeholder(name) + fieldRun("end");
}

QString splitField(const QString& name)
{
    // "City" is cut into "Ci" and "ty", and the four instruction runs join to " MERGEFIELD  City
    // \* MERGEFORMAT ". A name of one letter gives half = 0, which leaves the third run empty.
    const qsizetype half = name.size() / 2;
    return fieldRun("begin") + instructionRun(QStringLiteral(" MERGE")) + instructionRun(QStringLiteral("FIELD  "))
        + instructionRun(name.left(half)) + instructionRun(name.mid(half) + QStringLiteral(" \\* MERGEFORMAT "))
        + fieldRun("separate") + placeholder(name) + fieldRun("end");
}

// The region "Lines" gives a field named "TableStart:Lines", still without a paragraph around it.
QString regionStart(const QString& region)
{
    return simpleField(QStringLiteral("TableStart:") + region);
}

QString regionEnd(const QString& region)
{
    return complexField(QStringLiteral("TableEnd:") + region);
}

QString table(const QList<QStringList>& rows)
{
    QString xml = QStringLiteral("<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid>");
    // The first row sets the number of grid columns, so the rows should be equally long. An empty
    // list gives a table with neither columns nor rows.
    const qsizetype columns = rows.isEmpty() ? 0 : rows.first().size();
    for (qsizetype c = 0; c < columns; ++c)
        xml += QStringLiteral("<w:gridCol w:w=\"2000\"/>");
    xml += QStringLiteral("</w:tblGrid>");
    for (const QStringList& row : rows) {
        xml += QStringLiteral("<w:tr>");
        // The cell content is inserted as it is and should hold at least one paragraph, which Word
        // expects in every cell.
        for (const QString& cell : row)
            xml += QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/></w:tcPr>%1</w:tc>").arg(cell);
        xml += QStringLiteral("</w:tr>");
    }
    return xml + QStringLiteral("</w:tbl>");
}

Parts docxParts(const QString& body, const QString& header)
{
    // A header takes four pieces that must agree: the content type override, the relationship, the
    // reference in the section properties and the part itself. An empty `header` leaves out all
    // four.
    const bool withHeader = !header.isEmpty();
    QList<std::pair<QString, QString>> parts;
    // The default for "xml" says only that a part is XML, so the main document and the header need
    // overrides that name their kind.
    parts.append({QStringLiteral("[Content_Types].xml"),
                  QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                 "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                                 "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                                 "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                                 "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                                 "%1</Types>")
                      .arg(withHeader ? QStringLiteral("<Override PartName=\"/word/header1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>")
                                      : QString())});
    // relNs serves twice: as the stem of the relationship types here and as the namespace of the
    // "r" prefix in the parts below.
    parts.append({QStringLiteral("_rels/.rels"),
                  QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                 "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                 "<Relationship Id=\"rId1\" Type=\"%1/officeDocument\" Target=\"word/document.xml\"/>"
                                 "</Relationships>")
                      .arg(QLatin1String(relNs))});
    // The id "rIdH" must match the r:id in the section properties, and the target is relative to
    // the word folder. Without a header the list of relationships is empty.
    parts.append({QStringLiteral("word/_rels/document.xml.rels"),
                  QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                 "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">%1</Relationships>")
                      .arg(withHeader ? QStringLiteral("<Relationship Id=\"rIdH\" Type=\"%1/header\" Target=\"header1.xml\"/>").arg(QLatin1String(relNs))
                                      : QString())});
    const QString sectPr = withHeader
        ? QStringLiteral("<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>")
        : QStringLiteral("<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>");
    // The section properties go in behind the body because they must be the last child of w:body.
    // All places are filled in one pass, so a "%1" in the body text is not taken for a place to
    // fill.
    parts.append({QStringLiteral("word/document.xml"),
                  QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                 "<w:document xmlns:w=\"%1\" xmlns:r=\"%2\"><w:body>%3%4</w:body></w:document>")
                      .arg(QLatin1String(wordNs), QLatin1String(relNs), body, sectPr)});
    if (withHeader) {
        parts.append({QStringLiteral("word/header1.xml"),
                      QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                     "<w:hdr xmlns:w=\"%1\" xmlns:r=\"%2\">%3</w:hdr>")
                          .arg(QLatin1String(wordNs), QLatin1String(relNs), header)});
    }

    // The encoding has to match the UTF-8 that the XML declarations state; the marks around a
    // placeholder are not ASCII.
    Parts bytes;
    for (const auto& [name, content] : parts)
        bytes.append({name, content.toUtf8()});
    return bytes;
}

// Packs the parts under the given names and in the given order, so a test can also change the list
// from docxParts() before packing it.
QByteArray zip(const Parts& parts)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QuaZip zip(&buffer);
    zip.open(QuaZip::mdCreate);
    for (const auto& [name, content] : parts) {
        QuaZipFile file(&zip);
        file.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
        file.write(content);
        file.close();
    }
    zip.close();
    return buffer.data();
}

QByteArray docx(const QString& body, const QString& header)
{
    return zip(docxParts(body, header));
}

// Replaces an existing file. The result is false when the file cannot be opened or write() takes
// fewer bytes than it was given.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool writeDocx(const QString& path, const QString& body, const QString& header)
{
    return writeFile(path, docx(body, header));
}

} // namespace DocxBuilder
