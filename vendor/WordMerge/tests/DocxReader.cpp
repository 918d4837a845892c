/*
 * Unpacks every entry of a .docx into memory once, in the constructor, and answers each question
 * by scanning the XML of a part anew. scan() collects paragraphs, tables and field names in a
 * single pass, and the public methods pick one of these and format it. The constructor does not
 * throw but leaves an error text, so isValid() should be asked before the results are relied on. A
 * part name that is not in the package reads as empty bytes and yields no paragraphs.
 */
#include "DocxReader.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// What one pass over a part collects. The part is read as a token stream (not through a DOM,
// which would drop text nodes that are only white space, such as a run holding one blank).
struct Scan
{
    QStringList paragraphs;
    // tables[n][row][cell] = the cell's paragraphs joined by a blank.
    QList<QList<QStringList>> tables;
    // One item per field. A field with another instruction than MERGEFIELD leaves an empty text,
    // so it still counts.
    QStringList fields;
    bool wellFormed = true;
};

Scan scan(const QByteArray& xml)
{
    // The name ends at the first white space, and quotes are taken as part of it.
    static const QRegularExpression mergeField(QStringLiteral("MERGEFIELD\\s+(\\S+)"));
    Scan result;
    QXmlStreamReader reader(xml);
    // Names are compared as they are written, so only parts that use the prefix "w" are
    // understood.
    reader.setNamespaceProcessing(false);
    // Paragraphs and tables can nest, for example a table inside a cell, so the last index is the
    // innermost open one. Indices are kept rather than references because the lists grow during
    // the scan.
    QList<qsizetype> openParagraphs;  // indices into result.paragraphs
    QList<qsizetype> openTables;      // indices into result.tables
    QString cellText;
    bool cellHasParagraph = false;
    bool inText = false;
    bool inInstruction = false;
    QString instruction;
    while (!reader.atEnd()) {
        reader.readNext();
        const QString name = reader.qualifiedName().toString();
        if (reader.isStartElement()) {
            if (name == QLatin1String("w:p")) {
                // The size before the append is the index of the new paragraph, so paragraphs are
                // listed in the order in which they start.
                openParagraphs.append(result.paragraphs.size());
                result.paragraphs.append(QString());
            } else if (name == QLatin1String("w:t")) {
                inText = true;
            } else if (!openParagraphs.isEmpty() && name == QLatin1String("w:tab")) {
                result.paragraphs[openParagraphs.last()] += QLatin1Char('\t');
            } else if (!openParagraphs.isEmpty() && name == QLatin1String("w:br")) {
                // A break without a type, or with any type other than "page", reads as a line
                // break.
                const bool page = reader.attributes().value(QStringLiteral("w:type")) == QLatin1String("page");
                result.paragraphs[openParagraphs.last()] += page ? QLatin1Char('\f') : QLatin1Char('\n');
            } else if (name == QLatin1String("w:tbl")) {
                openTables.append(result.tables.size());
                result.tables.append(QList<QStringList>());
            } else if (name == QLatin1String("w:tr") && !openTables.isEmpty()) {
                result.tables[openTables.last()].append(QStringList());
            } else if (name == QLatin1String("w:tc")) {
                cellText.clear();
                cellHasParagraph = false;
            } else if (name == QLatin1String("w:fldSimple")) {
                result.fields.append(mergeField.match(reader.attributes().value(QStringLiteral("w:instr")).toString()).captured(1));
            } else if (name == QLatin1String("w:fldChar")) {
                const auto type = reader.attributes().value(QStringLiteral("w:fldCharType"));
                if (type == QLatin1String("begin")) {
                    inInstruction = true;
                    instruction.clear();
                } else if (inInstruction) {
                    // The first mark after "begin" completes the instruction, be it "separate" or,
                    // in a field without a result, "end". Clearing the flag keeps the "end" that
                    // follows a "separate" from adding the field twice.
                    inInstruction = false;
                    result.fields.append(mergeField.match(instruction).captured(1));
                }
            } else if (name == QLatin1String("w:instrText") && inInstruction) {
                // The pieces of a split instruction are joined before they are matched, since
                // "MERGE" and "FIELD" may stand in different runs. readElementText() also consumes
                // the end tag.
                instruction += reader.readElementText();
            }
        } else if (reader.isEndElement()) {
            if (name == QLatin1String("w:t")) {
                inText = false;
            } else if (name == QLatin1String("w:p") && !openParagraphs.isEmpty()) {
                const QString text = result.paragraphs.at(openParagraphs.takeLast());
                // The flag, not the length of cellText, decides on the blank, so an empty first
                // paragraph counts: "" and "A" give " A". Text of paragraphs outside tables
                // gathers here too, but the next cell start clears it.
                cellText += (cellHasParagraph ? QStringLiteral(" ") : QString()) + text;
                cellHasParagraph = true;
            } else if (name == QLatin1String("w:tc") && !openTables.isEmpty() && !result.tables[openTables.last()].isEmpty()) {
                result.tables[openTables.last()].last().append(cellText);
                cellText.clear();
                cellHasParagraph = false;
            } else if (name == QLatin1String("w:tbl") && !openTables.isEmpty()) {
                openTables.removeLast();
            }
        } else if (reader.isCharacters() && inText && !openParagraphs.isEmpty()) {
            result.paragraphs[openParagraphs.last()] += reader.text();
        }
    }
    // An error ends the loop early; whatever was collected up to that point is still returned.
    result.wellFormed = !reader.hasError();
    return result;
}

} // namespace

DocxReader::DocxReader(const QString& path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) {
        m_error = QStringLiteral("not a zip: %1").arg(path);
        return;
    }
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly)) {
            m_error = QStringLiteral("unreadable entry %1").arg(zip.getCurrentFileName());
            return;
        }
        // m_names keeps the order of the package, which the map does not. If a name occurs twice
        // it is listed twice, while the map holds the later content.
        m_names.append(file.getActualFileName());
        m_parts.insert(m_names.last(), file.readAll());
    }
    if (!m_parts.contains(QStringLiteral("word/document.xml")))
        m_error = QStringLiteral("no word/document.xml");
    else if (!scan(m_parts.value(QStringLiteral("word/document.xml"))).wellFormed)
        m_error = QStringLiteral("word/document.xml is not well-formed");
}

QStringList DocxReader::paragraphs(const QString& partName) const
{
    return scan(m_parts.value(partName)).paragraphs;
}

QString DocxReader::text(const QString& partName) const
{
    // Empty paragraphs stay visible: "A", "" and "B" give "A /  / B".
    return paragraphs(partName).join(QStringLiteral(" / "));
}

int DocxReader::tableCount() const
{
    return int(scan(m_parts.value(QStringLiteral("word/document.xml"))).tables.size());
}

QStringList DocxReader::tableRows(int table) const
{
    const Scan result = scan(m_parts.value(QStringLiteral("word/document.xml")));
    QStringList rows;
    // An index out of range gives an empty list, the same as a table without rows; tableCount()
    // tells the two apart.
    if (table < 0 || table >= result.tables.size())
        return rows;
    for (const QStringList& cells : result.tables.at(table))
        rows.append(cells.join(QStringLiteral(" | ")));
    return rows;
}

// The list is empty only when no field of either form is left; a remaining page number field, for
// example, would show as an empty item.
QStringList DocxReader::remainingFields() const
{
    return scan(m_parts.value(QStringLiteral("word/document.xml"))).fields;
}
