/*
 * Finds the merge fields below a node and replaces or removes them in place. find() lets a
 * FieldScanner walk the tree, which reports simple fields and complete complex ones, and keeps
 * those whose instruction yields a name. A field remembers its first and last node, which must be
 * siblings, since reading its format and removing it both step from one to the other. setText()
 * puts a new run before the field and then removes it, so a field can be filled or removed once. A
 * cloned subtree needs its own find(), because the fields found earlier still point to the
 * original nodes.
 */
#include "MergeField.h"

namespace WordMerge {

namespace {

const QString regionStartPrefix = QStringLiteral("TableStart:");
const QString regionEndPrefix = QStringLiteral("TableEnd:");

// Walks a part in document order and collects its merge fields. Complex fields are followed on
// a stack, so that a field inside another one is seen and left alone.
class FieldScanner
{
public:
    explicit FieldScanner(const WordXml& xml)
        : m_xml(xml)
    {
    }

    QList<MergeField> fields;

    // Recurses into everything but field elements, so content inside a simple field is not
    // searched. The stack of open fields lives across the recursion, which lets a complex field
    // begin in one run and end in another.
    template<typename MakeField>
    void visit(const QDomNode& node, const MakeField& make)
    {
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (!child.isElement())
                continue;
            const QDomElement element = child.toElement();
            if (m_xml.is(element, "fldSimple")) {
                // Inside an open complex field, a simple field counts as part of that field and is
                // not reported.
                if (m_open.isEmpty())
                    make(element, element, m_xml.attribute(element, "instr"));
            } else if (m_xml.is(element, "fldChar")) {
                fieldMark(element, make);
            } else if (m_xml.is(element, "instrText")) {
                // An instruction may be split over several runs, so the pieces are joined:
                // "MERGEFIELD Na" and "me" give "MERGEFIELD Name". Text after the separate mark is
                // the result and is not collected.
                if (!m_open.isEmpty() && !m_open.last().inResult)
                    m_open.last().instruction += element.text();
            } else {
                visit(element, make);
            }
        }
    }

private:
    struct OpenField
    {
        QDomElement beginRun;
        QString instruction;
        bool inResult = false;
        bool hasNested = false;
    };

    template<typename MakeField>
    void fieldMark(const QDomElement& mark, const MakeField& make)
    {
        const QString type = m_xml.attribute(mark, "fldCharType");
        const QDomElement run = mark.parentNode().toElement();
        if (type == QLatin1String("begin")) {
            // Every open field now holds another one. Marking the innermost is enough: each
            // field below it was marked when the one above it began, and is still open.
            if (!m_open.isEmpty())
                m_open.last().hasNested = true;
            m_open.append({run, {}, false, false});
        } else if (type == QLatin1String("separate")) {
            if (!m_open.isEmpty())
                m_open.last().inResult = true;
        } else if (type == QLatin1String("end")) {
            // An end mark without a begin is ignored.
            if (m_open.isEmpty())
                return;
            const OpenField open = m_open.takeLast();
            // For begin A, begin B, end B, end A, neither is reported: A is still open when B
            // ends, and A has hasNested set. The parent check drops fields that span paragraphs,
            // whose first and last runs are not siblings.
            if (m_open.isEmpty() && !open.hasNested && open.beginRun.parentNode() == run.parentNode())
                make(open.beginRun, run, open.instruction);
        }
    }

    const WordXml& m_xml;
    QList<OpenField> m_open;
};

// Looks at single UTF-16 units, and both halves of a surrogate pair pass, so characters outside
// the basic plane survive. Tabs and line breaks would fail here; setText() turns them into
// elements first.
bool isXmlCharacter(char16_t c)
{
    return c >= 0x20 && c != 0xFFFE && c != 0xFFFF;
}

} // namespace

MergeField::MergeField(const WordXml& xml, QDomElement first, QDomElement last, QString name)
    : m_xml(xml)
    , m_first(std::move(first))
    , m_last(std::move(last))
    , m_name(std::move(name))
{
}

// Returns the fields in document order, which the region scan in MailMerge relies on to pair start
// and end marks with a stack.
QList<MergeField> MergeField::find(const QDomNode& root, const WordXml& xml)
{
    QList<MergeField> fields;
    FieldScanner scanner(xml);
    scanner.visit(root, [&](const QDomElement& first, const QDomElement& last, const QString& instruction) {
        const QString name = nameFromInstruction(instruction);
        if (!name.isEmpty())
            fields.append(MergeField(xml, first, last, name));
    });
    return fields;
}

// Gives "Name" for "MERGEFIELD Name \* MERGEFORMAT", and an empty string for other field types or
// when no name follows.
QString MergeField::nameFromInstruction(const QString& instruction)
{
    static const QString keyword = QStringLiteral("MERGEFIELD");
    const QString text = instruction.trimmed();
    if (!text.startsWith(keyword, Qt::CaseInsensitive) || text.size() == keyword.size())
        return {};
    // Something must separate the keyword from the name, so "MERGEFIELDS x" is no merge field. The
    // size check above makes this index valid.
    const QChar after = text.at(keyword.size());
    if (!after.isSpace() && after != QLatin1Char('"'))
        return {};
    const QString rest = text.mid(keyword.size()).trimmed();
    if (rest.startsWith(QLatin1Char('"'))) {
        const qsizetype close = rest.indexOf(QLatin1Char('"'), 1);
        // In "First Name" with its quotes, the closing quote is at 11, so 10 characters are taken
        // from index 1. Without a closing quote there is no name.
        return close < 0 ? QString() : rest.mid(1, close - 1).trimmed();
    }
    qsizetype end = 0;
    while (end < rest.size() && !rest.at(end).isSpace() && rest.at(end) != QLatin1Char('\\'))
        ++end;
    return rest.left(end);
}

bool MergeField::isRegionStart() const
{
    return m_name.startsWith(regionStartPrefix, Qt::CaseInsensitive);
}

bool MergeField::isRegionEnd() const
{
    return m_name.startsWith(regionEndPrefix, Qt::CaseInsensitive);
}

// "TableStart: Orders" gives "Orders"; a field that is no region mark gives an empty name.
QString MergeField::regionName() const
{
    if (isRegionStart())
        return m_name.mid(regionStartPrefix.size()).trimmed();
    if (isRegionEnd())
        return m_name.mid(regionEndPrefix.size()).trimmed();
    return {};
}

QList<QDomNode> MergeField::nodes() const
{
    QList<QDomNode> list;
    for (QDomNode n = m_first; !n.isNull(); n = n.nextSibling()) {
        list.append(n);
        if (n == m_last)
            break;
    }
    return list;
}

// The run format of the field's shown result (the «Name» placeholder), which the author
// formatted; failing that, the format of the field's first run.
QDomElement MergeField::resultFormat() const
{
    QDomElement firstRun;
    // A field made of one node, such as a simple field, has no later node to wait for, so its
    // first run with text counts as the result.
    bool inResult = m_first == m_last;
    for (const QDomNode& node : nodes()) {
        // A node between the marks may be a run itself or a wrapper around runs, as a simple field
        // is.
        const QList<QDomElement> runs = m_xml.is(node, "r") ? QList<QDomElement>{node.toElement()}
                                                            : m_xml.descendants(node, "r");
        for (const QDomElement& run : runs) {
            if (firstRun.isNull())
                firstRun = run;
            // The first result run with text decides, even when it has no rPr: the new text then
            // stays unformatted instead of taking the first run's format.
            const QDomElement mark = run.firstChildElement(m_xml.name("fldChar"));
            if (!mark.isNull() && m_xml.attribute(mark, "fldCharType") == QLatin1String("separate"))
                inResult = true;
            else if (inResult && !run.firstChildElement(m_xml.name("t")).isNull())
                return run.firstChildElement(m_xml.name("rPr"));
        }
    }
    return firstRun.isNull() ? QDomElement() : firstRun.firstChildElement(m_xml.name("rPr"));
}

// Builds one run in which control characters become elements: "A\tB\nC" gives text A, a tab, text
// B, a break and text C. Empty text inserts nothing, so the field just disappears.
void MergeField::setText(const QString& text) const
{
    if (!text.isEmpty()) {
        QDomDocument document = m_first.ownerDocument();
        QDomElement run = m_xml.create(document, "r");
        const QDomElement format = resultFormat();
        // Cloned because appendChild() would move the node out of the field, and added first
        // because rPr must lead the run's content.
        if (!format.isNull())
            run.appendChild(format.cloneNode(true));
        QString pending;
        const auto flush = [&] {
            if (pending.isEmpty())
                return;
            QDomElement t = m_xml.create(document, "t");
            // Without this, Word may drop spaces at either end of the text.
            t.setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            t.appendChild(document.createTextNode(pending));
            run.appendChild(t);
            pending.clear();
        };
        const auto append = [&](const char* local, const char* type = nullptr) {
            // Text collected so far must go in before the element, or the order would change.
            flush();
            QDomElement element = m_xml.create(document, local);
            if (type)
                element.setAttribute(m_xml.name("type"), QLatin1String(type));
            run.appendChild(element);
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            if (c == u'\f') {
                append("br", "page");
            } else if (c == u'\n' || c == u'\v' || c == u'\r') {
                // A carriage return and line feed pair makes one break, not two.
                if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                    ++i;
                append("br");
            } else if (c == u'\t') {
                append("tab");
            } else if (isXmlCharacter(c)) {
                // Characters XML cannot carry are dropped, so the part stays well-formed.
                pending += QChar(c);
            }
        }
        // Writes the text after the last special character.
        flush();
        // Must come before remove(), which detaches m_first and with it the insertion point.
        m_first.parentNode().insertBefore(run, m_first);
    }
    remove();
}

void MergeField::remove() const
{
    QDomNode parent = m_first.parentNode();
    // nodes() gathers the whole list before the first removal, since a removed node no longer
    // leads to its next sibling.
    for (QDomNode& node : nodes())
        parent.removeChild(node);
}

} // namespace WordMerge
