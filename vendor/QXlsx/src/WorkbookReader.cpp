/*
 * Follows the relationships of a zipped spreadsheet from the package to the workbook part and on
 * to its sheets, and fills a Workbook with their cells, widths and formats. Shared strings and
 * styles are loaded before the first sheet, because cells refer to both by index. Parts are parsed
 * one at a time from a single buffer that loadXml() overwrites. A failure stores a message, and
 * the false result passes up through the callers to read(), by which time the Workbook may already
 * hold some sheets. The string table, style table and cell count build up over the reader's life,
 * so one reader serves one file.
 */
#include "WorkbookReader.h"

#include "CellReference.h"
#include "Workbook.h"

#include <QDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace QXlsx {

namespace {

// readStyles() refuses the style after this many, which bounds the table that cells index.
constexpr int MaxCellStyles = 65536;
// Column widths a sheet may set, counting every column of every <col> range.
constexpr int MaxColumnWidthEntries = 2 * MaxColumn;

// Only the tail is compared because the transitional and strict forms of the format put different
// URI prefixes before the same last segment.
bool typeEndsWith(const QString &type, QLatin1String kind)
{
    return type.endsWith(kind);
}

// The part that holds the relationships of sourcePart ("" is the package itself).
QString relationshipsPart(const QString &sourcePart)
{
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". Without a slash lastIndexOf() returns
    // -1, so the folder is empty and mid(0) is the whole name; the package itself thus gives
    // "_rels/.rels".
    const int slash = int(sourcePart.lastIndexOf(u'/'));
    const QString folder = sourcePart.left(slash + 1);
    return folder + QLatin1String("_rels/") + sourcePart.mid(slash + 1) + QLatin1String(".rels");
}

// A relationship target relative to the folder of its source part, as a part name without
// leading "/"; empty when it points outside the package.
QString resolveTarget(const QString &sourcePart, const QString &target)
{
    // From "xl/workbook.xml", "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", while
    // "/xl/styles.xml" counts from the package root and just loses its slash.
    QString path = target.startsWith(u'/') ? target.mid(1)
                                           : sourcePart.left(sourcePart.lastIndexOf(u'/') + 1) + target;
    // Cleaning folds inner ".." steps, so any that climb too far end up in front, where the test
    // below finds them: "xl/../../a" becomes "../a".
    path = QDir::cleanPath(path);
    if (path.startsWith(QLatin1String("../")) || path == QLatin1String(".."))
        return QString();
    return path;
}

// The view points into text the reader holds, so use or copy it before the reader moves on. A
// missing attribute gives an empty view, which toInt() turns into 0.
QStringView attribute(const QXmlStreamReader &xml, QLatin1String name)
{
    return xml.attributes().value(name);
}

// The r:id of a sheet element, whatever prefix the file gives the relationships namespace.
QString relationshipId(const QXmlStreamReader &xml)
{
    // The namespace test keeps an "id" attribute of some other vocabulary from being taken for the
    // relationship.
    for (const QXmlStreamAttribute &a : xml.attributes()) {
        if (a.name() == QLatin1String("id") && a.namespaceUri().contains(QLatin1String("relationships")))
            return a.value().toString();
    }
    return QString();
}

// Returns -1 for anything but a hex digit; unescapeText() relies on that to reject a sequence.
int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Undoes the format's "_xHHHH_" escapes of characters that XML cannot carry.
QString unescapeText(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape takes seven characters, i to i + 6, so the length test must come before the
        // indexing. In "a_x000A_b" the match at i = 1 yields a line feed.
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            int code = 0;
            bool hex = true;
            for (int k = 2; k < 6 && hex; ++k) {
                const int digit = hexValue(text[i + k]);
                hex = digit >= 0;
                // A bad digit adds -1 here, but it also clears hex, so the code is discarded.
                code = code * 16 + digit;
            }
            if (hex) {
                out += QChar(char16_t(code));
                // With the loop's own ++i this skips all seven characters. Decoded output is not
                // scanned again: "_x005F_x000A_" gives "_" and then the plain text "x000A_", which
                // restores a literal "_x000A_".
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The text of an <si> or <is> element: its <t>, or the <t> of each rich-text run; phonetic
// runs (<rPh>) are hints for East Asian readings, not part of the text.
QString readStringItem(QXmlStreamReader &xml)
{
    // The reader must stand on the item's start tag, which depth = 1 accounts for. On success it
    // is left on the matching end tag, so the caller's loop goes on with the next sibling.
    QString text;
    int depth = 1;
    int phonetic = 0;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0) {
                // readElementText() consumes the closing </t> as well, so the EndElement case
                // won't see it and depth has to drop here.
                text += xml.readElementText(QXmlStreamReader::SkipChildElements);
                --depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            break;
        case QXmlStreamReader::DTD:
            // This loop steps with readNext() rather than nextToken(), so it needs its own
            // refusal. The raised error also makes atEnd() true, which ends the loop; the caller
            // finds it through xmlFailed().
            xml.raiseError(QStringLiteral("document type declarations are not accepted"));
            break;
        default:
            break;
        }
    }
    return unescapeText(text);
}

// Number formats that every workbook has without declaring them.
QString builtInNumberFormat(int id)
{
    // Ids without an entry, 0 among them, give an empty string, which WorkbookWriter takes as no
    // number format to set.
    switch (id) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 12: return QStringLiteral("# ?/?");
    case 13: return QStringLiteral("# ?\?/?\?");
    case 14: return QStringLiteral("mm-dd-yy");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("m/d/yy h:mm");
    case 37: return QStringLiteral("#,##0 ;(#,##0)");
    case 38: return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 39: return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40: return QStringLiteral("#,##0.00;[Red](#,##0.00)");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 47: return QStringLiteral("mmss.0");
    case 48: return QStringLiteral("##0.0E+0");
    case 49: return QStringLiteral("@");
    default: return QString();
    }
}

// Alignments without a counterpart here, such as "fill" or "justify", fall back to general, as
// does a missing attribute.
Format::HorizontalAlignment alignmentFrom(QStringView horizontal)
{
    if (horizontal == QLatin1String("left"))
        return Format::AlignLeft;
    if (horizontal == QLatin1String("center") || horizontal == QLatin1String("centerContinuous"))
        return Format::AlignHCenter;
    if (horizontal == QLatin1String("right"))
        return Format::AlignRight;
    return Format::AlignGeneral;
}

} // namespace

WorkbookReader::WorkbookReader(const ReadLimits &limits) : m_limits(limits), m_package(limits)
{
}

// Returns false so that a caller can record the message and leave in one statement.
bool WorkbookReader::fail(const QString &message)
{
    m_error = message;
    return false;
}

// Replaces the text of the previous part, so a caller must have taken what it needs from that part
// first.
bool WorkbookReader::loadXml(const QString &partName)
{
    if (!m_package.read(partName, &m_xml))
        return fail(m_package.errorString());
    return true;
}

// True means failure, the reverse of the other methods. Call it after a parse loop, since
// nextToken() returns false both at the end of the document and on an error.
bool WorkbookReader::xmlFailed(QXmlStreamReader &xml, const QString &partName)
{
    if (!xml.hasError())
        return false;
    fail(QStringLiteral("%1, line %2: %3").arg(partName).arg(xml.lineNumber()).arg(xml.errorString()));
    return true;
}

// Every parse loop steps through this, so that a DTD anywhere ends the parse with an error.
static bool nextToken(QXmlStreamReader &xml)
{
    if (xml.readNext() == QXmlStreamReader::DTD)
        xml.raiseError(QStringLiteral("document type declarations are not accepted"));
    // The end-of-document token also gives false, so loop bodies don't have to handle it.
    return !xml.atEnd() && !xml.hasError();
}

// The count runs over all sheets together and includes cells that readCell() later drops as empty.
// The check comes before the cell is read, so the list can't outgrow the limit.
bool WorkbookReader::countCell()
{
    if (++m_cells > m_limits.maxCells)
        return fail(QStringLiteral("the workbook holds more than %1 cells").arg(m_limits.maxCells));
    return true;
}

bool WorkbookReader::read(const QString &fileName, Workbook *workbook)
{
    if (!m_package.open(fileName))
        return fail(m_package.errorString());

    Relationships packageRelationships;
    // The empty source name stands for the package, whose relationships name the workbook part.
    if (!readRelationships(QString(), &packageRelationships))
        return false;
    QString workbookPart;
    for (const Relationship &r : std::as_const(packageRelationships)) {
        if (typeEndsWith(r.type, QLatin1String("/officeDocument")))
            workbookPart = r.target;
    }
    if (workbookPart.isEmpty() || !m_package.contains(workbookPart))
        return fail(QStringLiteral("the package holds no workbook"));

    Relationships relationships;
    // A workbook part may lack a relationships part; the table then stays empty and the sheet
    // lookup below reports the error.
    if (m_package.contains(relationshipsPart(workbookPart)) && !readRelationships(workbookPart, &relationships))
        return false;
    // A QHash has no fixed order, which is fine here: strings and styles don't depend on each
    // other, they just both have to be ready before readWorksheet() runs.
    for (const Relationship &r : std::as_const(relationships)) {
        if (typeEndsWith(r.type, QLatin1String("/sharedStrings")) && !readSharedStrings(r.target))
            return false;
        if (typeEndsWith(r.type, QLatin1String("/styles")) && !readStyles(r.target, workbook))
            return false;
    }

    if (!loadXml(workbookPart))
        return false;
    struct SheetEntry
    {
        QString name;
        QString relationship;
    };
    // The sheet list is collected in full first, because readWorksheet() loads its own part into
    // m_xml.
    QList<SheetEntry> entries;
    int activeTab = 0;
    {
        QXmlStreamReader xml(m_xml);
        while (nextToken(xml)) {
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("sheet")) {
                // Tested before the append, so a file with exactly maxSheets sheets still passes.
                if (entries.size() >= m_limits.maxSheets)
                    return fail(QStringLiteral("the workbook holds more than %1 sheets").arg(m_limits.maxSheets));
                entries.append({attribute(xml, QLatin1String("name")).toString(), relationshipId(xml)});
            } else if (xml.name() == QLatin1String("workbookView")) {
                activeTab = attribute(xml, QLatin1String("activeTab")).toInt();
            }
        }
        if (xmlFailed(xml, workbookPart))
            return false;
    }
    // A workbook has at least one sheet; without any, the file would read as a workbook that
    // holds nothing, and the caller would have no reason to show.
    if (entries.isEmpty())
        return fail(QStringLiteral("%1: the workbook holds no sheet").arg(workbookPart));

    for (const SheetEntry &entry : std::as_const(entries)) {
        if (entry.name.isEmpty())
            return fail(QStringLiteral("%1: a sheet has no name").arg(workbookPart));
        // The sheet is added before its part is looked up, which also gives chart sheets their
        // place in the tab order. back() is fetched anew for each entry because adding to the
        // vector may move its elements.
        workbook->sheets().emplace_back(entry.name);
        const auto r = relationships.constFind(entry.relationship);
        if (r == relationships.constEnd())
            return fail(QStringLiteral("%1: the sheet \"%2\" has no part").arg(workbookPart, entry.name));
        // Chart and dialog sheets have a name and a tab but no cells.
        if (typeEndsWith(r->type, QLatin1String("/worksheet"))
            && !readWorksheet(r->target, &workbook->sheets().back()))
            return false;
    }
    // A tab index outside the list selects the first sheet: 5 with three sheets gives 0. A missing
    // or unreadable activeTab is 0 already.
    if (!workbook->sheets().empty())
        workbook->setCurrent(activeTab >= 0 && size_t(activeTab) < workbook->sheets().size() ? activeTab : 0);
    return true;
}

bool WorkbookReader::readRelationships(const QString &sourcePart, Relationships *out)
{
    const QString partName = relationshipsPart(sourcePart);
    if (!loadXml(partName))
        return false;
    QXmlStreamReader xml(m_xml);
    while (nextToken(xml)) {
        if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship"))
            continue;
        // External targets, such as web links, are addresses and not parts of the package.
        if (attribute(xml, QLatin1String("TargetMode")) == QLatin1String("External"))
            continue;
        const QString target = resolveTarget(sourcePart, attribute(xml, QLatin1String("Target")).toString());
        // A target outside the package is dropped without an error here; a sheet that needs it
        // fails later in read(). When an Id repeats, the later entry replaces the earlier one.
        if (!target.isEmpty())
            out->insert(attribute(xml, QLatin1String("Id")).toString(),
                        {attribute(xml, QLatin1String("Type")).toString(), target});
    }
    return !xmlFailed(xml, partName);
}

bool WorkbookReader::readSharedStrings(const QString &partName)
{
    if (!loadXml(partName))
        return false;
    QXmlStreamReader xml(m_xml);
    while (nextToken(xml)) {
        if (!xml.isStartElement() || xml.name() != QLatin1String("si"))
            continue;
        if (m_sharedStrings.size() >= m_limits.maxCells)
            return fail(QStringLiteral("%1: more than %2 strings").arg(partName).arg(m_limits.maxCells));
        // The position in the list is the index that cells store, so an empty item must be
        // appended too, or all later strings would shift.
        m_sharedStrings.append(readStringItem(xml));
    }
    return !xmlFailed(xml, partName);
}

bool WorkbookReader::readStyles(const QString &partName, Workbook *workbook)
{
    if (!loadXml(partName))
        return false;
    QHash<int, QString> numberFormats;
    // Styles are held back until the part has been parsed, because an alignment follows its <xf>
    // and the number formats have to be known in full.
    struct Style
    {
        int numberFormat;
        Format::HorizontalAlignment alignment;
    };
    QList<Style> styles;
    // <xf> elements also occur under <cellStyleXfs>, but a cell's style index counts those in
    // <cellXfs> alone. Taking both would shift the indexes.
    bool inCellStyles = false;
    QXmlStreamReader xml(m_xml);
    while (nextToken(xml)) {
        if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
            inCellStyles = false;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("numFmt")) {
            numberFormats.insert(attribute(xml, QLatin1String("numFmtId")).toInt(),
                                 attribute(xml, QLatin1String("formatCode")).toString());
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellStyles = true;
        } else if (inCellStyles && xml.name() == QLatin1String("xf")) {
            if (styles.size() >= MaxCellStyles)
                return fail(QStringLiteral("%1: more than %2 cell styles").arg(partName).arg(MaxCellStyles));
            styles.append({attribute(xml, QLatin1String("numFmtId")).toInt(), Format::AlignGeneral});
        } else if (inCellStyles && xml.name() == QLatin1String("alignment") && !styles.isEmpty()) {
            // The element is a child of the <xf> just appended, so it belongs to the last style.
            styles.last().alignment = alignmentFrom(attribute(xml, QLatin1String("horizontal")));
        }
    }
    if (xmlFailed(xml, partName))
        return false;
    for (const Style &style : std::as_const(styles)) {
        Format format;
        // A format declared in the file wins over a built-in one of the same id.
        format.setNumberFormat(numberFormats.contains(style.numberFormat) ? numberFormats.value(style.numberFormat)
                                                                          : builtInNumberFormat(style.numberFormat));
        format.setHorizontalAlignment(style.alignment);
        // Appending in file order keeps the position equal to the style index: the third <xf>
        // lands at [2], where a cell with s="2" looks it up.
        m_styleFormats.append(workbook->formatIndex(format));
    }
    return true;
}

bool WorkbookReader::readWorksheet(const QString &partName, Worksheet *sheet)
{
    if (!loadXml(partName))
        return false;
    QXmlStreamReader xml(m_xml);
    // row and column remember the last position, since the format lets rows and cells omit their
    // reference and then follow on from the one before.
    int row = 0;
    int rowCount = 0;
    int column = 0;
    int widthEntries = 0;
    std::vector<ReadCell> cells;
    while (nextToken(xml)) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            const QStringView r = attribute(xml, QLatin1String("r"));
            bool ok = true;
            // After a row with r="3", one without r becomes row 4.
            row = r.isEmpty() ? row + 1 : r.toInt(&ok);
            if (!ok || row < 1 || row > MaxRow)
                return fail(QStringLiteral("%1, line %2: bad row number").arg(partName).arg(xml.lineNumber()));
            // Both tests are needed: the first bounds the row number, the second the number of
            // <row> elements, which may repeat a number.
            if (row > m_limits.maxRows || ++rowCount > m_limits.maxRows)
                return fail(QStringLiteral("%1: more than %2 rows").arg(partName).arg(m_limits.maxRows));
            column = 0;
        } else if (xml.name() == QLatin1String("c")) {
            const QStringView r = attribute(xml, QLatin1String("r"));
            if (r.isEmpty()) {
                // After "C5" a cell without a reference lands in D5; as the first cell of its row
                // it lands in column 1.
                ++column;
            } else {
                CellReference reference;
                if (!CellReference::parse(r, &reference))
                    return fail(QStringLiteral("%1, line %2: bad cell reference \"%3\"")
                                    .arg(partName).arg(xml.lineNumber()).arg(r.toString()));
                if (reference.row > m_limits.maxRows)
                    return fail(QStringLiteral("%1: more than %2 rows").arg(partName).arg(m_limits.maxRows));
                // The cell's own reference overrides the enclosing row, and later cells without
                // one continue from it.
                row = reference.row;
                column = reference.column;
            }
            // row is still 0 when a cell without a reference comes before any row.
            if (row < 1 || column > MaxColumn)
                return fail(QStringLiteral("%1, line %2: a cell lies outside the sheet").arg(partName).arg(xml.lineNumber()));
            if (!countCell() || !readCell(xml, partName, row, column, &cells))
                return false;
        } else if (xml.name() == QLatin1String("col")) {
            const QStringView custom = attribute(xml, QLatin1String("customWidth"));
            if (custom != QLatin1String("1") && custom != QLatin1String("true"))
                continue;
            // A range is clipped to the sheet's columns. With max missing, last is 0, so nothing
            // is counted and the loop below doesn't run.
            const int first = std::max(1, attribute(xml, QLatin1String("min")).toInt());
            const int last = std::min(MaxColumn, attribute(xml, QLatin1String("max")).toInt());
            const double width = attribute(xml, QLatin1String("width")).toDouble();
            // A range from 3 to 5 adds 3. One range adds at most MaxColumn and the total is tested
            // right away, so it can't overflow; the test comes before the loop so that overlapping
            // ranges can't pile up work.
            widthEntries += std::max(0, last - first + 1);
            if (widthEntries > MaxColumnWidthEntries)
                return fail(QStringLiteral("%1: too many column widths").arg(partName));
            for (int c = first; c <= last; ++c)
                sheet->setColumnWidth(c, width);
        }
    }
    // Cells reach the sheet after the whole part has parsed, whereas column widths were set along
    // the way.
    if (xmlFailed(xml, partName))
        return false;
    // The cells go into the sheet in row and column order, where each one is added at the end
    // of its row: a file may list them in any order, and a row's cells from the last column to
    // the first would otherwise be inserted each before all the others. The stable sort keeps
    // the file's order among cells of one place, so the last of them wins as it is read.
    std::stable_sort(cells.begin(), cells.end(), [](const ReadCell &a, const ReadCell &b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    for (ReadCell &cell : cells)
        sheet->setCell(cell.row, cell.column, std::move(cell.value), cell.format);
    return true;
}

bool WorkbookReader::readCell(QXmlStreamReader &xml, const QString &partName, int row, int column, std::vector<ReadCell> *cells)
{
    // Copied into a string because the loop below moves the reader past this start tag.
    const QString type = attribute(xml, QLatin1String("t")).toString();
    const int style = attribute(xml, QLatin1String("s")).toInt();
    // Without an s attribute the index is 0, the first style. An index outside the table gives
    // format 0, which stands for no format.
    const int format = style >= 0 && style < m_styleFormats.size() ? m_styleFormats[style] : 0;
    // Taken now so that messages point at the start of the cell, not at the end tag where the loop
    // leaves the reader.
    const qint64 line = xml.lineNumber();
    auto bad = [&](const QString &what) {
        return fail(QStringLiteral("%1, line %2: %3").arg(partName).arg(line).arg(what));
    };

    QString valueText;
    // Kept apart from the text, since an empty <v> differs from none: it makes an empty string in
    // a "str" cell but a bad number in a numeric one.
    bool hasValue = false;
    QString inlineText;
    bool hasInline = false;
    while (nextToken(xml)) {
        if (xml.isEndElement() && xml.name() == QLatin1String("c"))
            break;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("v")) {
            valueText = xml.readElementText(QXmlStreamReader::SkipChildElements);
            hasValue = true;
        } else if (xml.name() == QLatin1String("is")) {
            inlineText = readStringItem(xml);
            hasInline = true;
        } else {
            // Passes over other children with all they contain. A formula goes this way, so the
            // cell keeps its stored result.
            xml.skipCurrentElement();
        }
    }
    if (xmlFailed(xml, partName))
        return false;

    QVariant value;
    // Inline cells take their text from <is>, and a <v> beside it is ignored.
    if (type == QLatin1String("inlineStr")) {
        if (hasInline)
            value = inlineText;
    } else if (!hasValue) {
        // A cell with a style but no value.
    } else if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = valueText.toInt(&ok);
        if (!ok || index < 0 || index >= m_sharedStrings.size())
            return bad(QStringLiteral("shared string %1 does not exist").arg(valueText));
        value = m_sharedStrings[index];
    } else if (type == QLatin1String("str") || type == QLatin1String("e") || type == QLatin1String("d")) {
        // Error codes such as "#N/A" and ISO dates are kept as plain text.
        value = unescapeText(valueText);
    } else if (type == QLatin1String("b")) {
        const QString flag = valueText.trimmed();
        if (flag == QLatin1String("1") || flag == QLatin1String("true"))
            value = true;
        else if (flag == QLatin1String("0") || flag == QLatin1String("false"))
            value = false;
        else
            return bad(QStringLiteral("bad boolean \"%1\"").arg(valueText));
    } else if (type.isEmpty() || type == QLatin1String("n")) {
        bool ok = false;
        const double number = valueText.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return bad(QStringLiteral("bad number \"%1\"").arg(valueText));
        value = number;
    } else {
        return bad(QStringLiteral("unknown cell type \"%1\"").arg(type));
    }
    // A cell with neither value nor format leaves no trace. An empty string is a valid QVariant,
    // so such a cell is kept.
    if (value.isValid() || format != 0)
        cells->push_back(ReadCell{row, column, std::move(value), format});
    return true;
}

} // namespace QXlsx
