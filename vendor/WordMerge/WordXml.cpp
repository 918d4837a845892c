/*
 * Turns the bytes of a part into a QDomDocument and back, and matches WordprocessingML names in
 * that tree. parse() feeds the tokens of a stream reader into the DOM one node at a time and keeps
 * track of the open element; it returns a document with a root element or throws MergeError. A
 * WordXml object takes its prefix from the root of a parsed document and from then on compares
 * names as plain "prefix:local" text. It therefore fits only parts that use the same prefix as the
 * document it was built from.
 */
#include "WordXml.h"

#include "MergeError.h"

#include <QXmlStreamReader>

namespace WordMerge {

namespace {

const QString wordNamespace = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// Gives, for example, version="1.0" encoding="UTF-8" standalone="yes". The encoding is fixed,
// whatever the source declared, because serialize() writes UTF-8.
QString declaration(const QXmlStreamReader& reader)
{
    QString text = QStringLiteral("version=\"%1\" encoding=\"UTF-8\"")
                       .arg(reader.documentVersion().isEmpty() ? QStringLiteral("1.0")
                                                               : reader.documentVersion().toString());
    if (reader.isStandaloneDocument())
        text += QStringLiteral(" standalone=\"yes\"");
    return text;
}

} // namespace

QDomDocument WordXml::parse(const QByteArray& bytes)
{
    QDomDocument document;
    QXmlStreamReader reader(bytes);
    // With namespace processing off, xmlns declarations arrive as ordinary attributes and are
    // copied into the DOM; the constructor looks for the prefix among them.
    reader.setNamespaceProcessing(false);
    // A default-constructed document gets its inner data on its first create call; until the
    // root element is open, a null `current` stands for the document itself.
    QDomNode current;
    int depth = 0;
    const auto append = [&](const QDomNode& node) {
        return (current.isNull() ? QDomNode(document) : current).appendChild(node);
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            // The DOM has no node type for the XML declaration, so it is kept as a processing
            // instruction named "xml". A part without a declaration gets none.
            if (!reader.documentVersion().isEmpty())
                append(document.createProcessingInstruction(QStringLiteral("xml"), declaration(reader)));
            break;
        case QXmlStreamReader::DTD:
            throw MergeError(QStringLiteral("document type declarations are not allowed"));
        case QXmlStreamReader::StartElement: {
            // The root element counts as level 1, so level 1000 is still accepted and level 1001
            // throws.
            if (++depth > maxDepth)
                throw MergeError(QStringLiteral("elements nested deeper than %1 levels").arg(maxDepth));
            QDomElement element = document.createElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            current = append(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            // After the root element closes, `current` is the document node, so a comment behind
            // the root still lands at the top level.
            current = current.parentNode();
            break;
        case QXmlStreamReader::Characters:
            // Text outside the root element, such as the line break after the declaration, is
            // dropped; inside an element even a lone blank is kept.
            if (current.isElement()) {
                current.appendChild(reader.isCDATA() ? QDomNode(document.createCDATASection(reader.text().toString()))
                                                     : QDomNode(document.createTextNode(reader.text().toString())));
            }
            break;
        case QXmlStreamReader::Comment:
            append(document.createComment(reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            append(document.createProcessingInstruction(reader.processingInstructionTarget().toString(),
                                                        reader.processingInstructionData().toString()));
            break;
        case QXmlStreamReader::EntityReference:
            throw MergeError(QStringLiteral("unknown entity &%1;").arg(reader.name()));
        default:
            break;
        }
    }
    // A syntax error makes readNext() return Invalid, which the switch passes over, and atEnd()
    // return true, which ends the loop. It is reported here, before the incomplete tree could be
    // returned.
    if (reader.hasError()) {
        throw MergeError(QStringLiteral("malformed XML at line %1, column %2: %3")
                             .arg(QString::number(reader.lineNumber()), QString::number(reader.columnNumber()),
                                  reader.errorString()));
    }
    if (document.documentElement().isNull())
        throw MergeError(QStringLiteral("no root element"));
    return document;
}

QByteArray WordXml::serialize(const QDomDocument& document)
{
    // An indent of -1 adds no white space; any other layout would put line breaks between elements
    // that the part did not have.
    return document.toByteArray(-1);
}

// Only the declarations on the root element count. xmlns:x bound to the namespace gives the prefix
// "x", since mid(6) cuts off "xmlns:"; without such a declaration the prefix stays "w".
WordXml::WordXml(const QDomDocument& document)
    : m_prefix(QStringLiteral("w"))
{
    const QDomNamedNodeMap attributes = document.documentElement().attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        if (attribute.name().startsWith(QLatin1String("xmlns:")) && attribute.value() == wordNamespace) {
            m_prefix = attribute.name().mid(6);
            break;
        }
    }
}

QString WordXml::name(const char* local) const
{
    return m_prefix + QLatin1Char(':') + QLatin1String(local);
}

bool WordXml::is(const QDomNode& node, const char* local) const
{
    // Compared in place: this runs for every element the merge walks over.
    if (!node.isElement())
        return false;
    const QString nodeName = node.nodeName();
    const QLatin1String wanted(local);
    const qsizetype prefixSize = m_prefix.size();
    // For "w" and "p" the name must be 1 + 1 + 1 = 3 characters long, so "w:pPr" is ruled out by
    // its length alone. The size test must come first, as it keeps at() and sliced() within the
    // name.
    return nodeName.size() == prefixSize + 1 + wanted.size() && nodeName.startsWith(m_prefix)
        && nodeName.at(prefixSize) == QLatin1Char(':') && QStringView(nodeName).sliced(prefixSize + 1) == wanted;
}

// A missing attribute and an empty one both give an empty text.
QString WordXml::attribute(const QDomElement& element, const char* local) const
{
    return element.attribute(name(local));
}

// The new element belongs to `document` but has no parent until the caller inserts it.
QDomElement WordXml::create(QDomDocument& document, const char* local) const
{
    return document.createElement(name(local));
}

// `stop` itself is not tested. With a null `stop` the search runs to the top of the tree; without
// a match the result is a null element.
QDomElement WordXml::ancestor(const QDomNode& node, const char* local, const QDomNode& stop) const
{
    for (QDomNode parent = node.parentNode(); !parent.isNull() && parent != stop; parent = parent.parentNode()) {
        if (is(parent, local))
            return parent.toElement();
    }
    return {};
}

QList<QDomElement> WordXml::descendants(const QDomNode& root, const char* local) const
{
    // A plain walk rather than elementsByTagName(): the root may be a document fragment.
    QList<QDomElement> found;
    const QString wanted = name(local);
    QDomNode node = root.firstChild();
    while (!node.isNull()) {
        if (node.isElement() && node.nodeName() == wanted)
            found.append(node.toElement());
        // The walk goes down into a matching element too, so one nested in another of the same
        // name is listed right after its outer one or later.
        if (node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
        // Climbs from a finished branch to the nearest node that has a next sibling. The test
        // against `root` keeps the walk from moving on to the siblings of the root.
        while (!node.isNull() && node != root && node.nextSibling().isNull())
            node = node.parentNode();
        if (node.isNull() || node == root)
            break;
        node = node.nextSibling();
    }
    return found;
}

} // namespace WordMerge
