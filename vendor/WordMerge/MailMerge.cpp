#include "MailMerge.h"

#include "IMailMergeDataSource.h"
#include "MergeError.h"
#include "MergeField.h"
#include "StoryPart.h"
#include "WordXml.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace WordMerge {

namespace {

// Set for the time of one merge call on the rows that hold fields, so that only those rows are
// candidates for RemoveEmptyTableRows. Never saved.
const QString touchedRowMark = QStringLiteral("wordmerge-touched");

// A region found in a part: its bounding marks and the run of sibling nodes that repeats.
struct Region
{
    QString name;
    MergeField start;
    MergeField end;
    QDomNode parent;
    QList<QDomNode> block;
};

// The identity of a node, for sets of nodes: a QDomNode is a handle, and equal handles share
// the node they stand for.
class NodeIdentity : public QDomNode
{
public:
    explicit NodeIdentity(const QDomNode& node)
        : QDomNode(node)
    {
    }
    const void* key() const { return impl; }
};

const void* identity(const QDomNode& node)
{
    return NodeIdentity(node).key();
}

// The sibling nodes from `first` to `last`; empty when `last` does not follow `first`.
QList<QDomNode> siblingRange(const QDomNode& first, const QDomNode& last)
{
    QList<QDomNode> range;
    for (QDomNode node = first; !node.isNull(); node = node.nextSibling()) {
        range.append(node);
        if (node == last)
            return range;
    }
    return {};
}

// One merge call over one part.
class PartMerger
{
public:
    PartMerger(const QDomDocument& dom, CleanupOptions options)
        : m_xml(dom)
        , m_options(options)
    {
    }

    struct Content
    {
        QList<Region> regions;     // the top-level regions
        QList<MergeField> fields;  // the fields outside every region, marks aside
    };

    Content scan(const QDomNode& root) const
    {
        return scan(root, MergeField::find(root, m_xml));
    }

    Content scan(const QDomNode& root, const QList<MergeField>& fields) const
    {
        Content content;
        QList<MergeField> open;
        for (const MergeField& field : fields) {
            if (field.isRegionStart()) {
                open.append(field);
            } else if (field.isRegionEnd() && !open.isEmpty()
                       && open.last().regionName().compare(field.regionName(), Qt::CaseInsensitive) == 0) {
                const MergeField start = open.takeLast();
                if (open.isEmpty()) {
                    if (std::optional<Region> region = makeRegion(start, field, root))
                        content.regions.append(*region);
                }
            }
        }
        // A field lies in a region when the field or one of its ancestors is a node of the
        // region's block. The blocks' nodes are looked up in a set, so that a part with many
        // regions and fields is not scanned once per pair of them.
        QSet<const void*> blockNodes;
        for (const Region& region : std::as_const(content.regions)) {
            for (const QDomNode& node : region.block)
                blockNodes.insert(identity(node));
        }
        for (const MergeField& field : fields) {
            if (field.isRegionStart() || field.isRegionEnd())
                continue;
            bool inRegion = false;
            for (QDomNode node = field.first(); !node.isNull() && !inRegion; node = node.parentNode())
                inRegion = blockNodes.contains(identity(node));
            if (!inRegion)
                content.fields.append(field);
        }
        return content;
    }

    void setValue(const MergeField& field, const QVariant& value)
    {
        if (!value.isValid() || value.isNull())
            field.remove();
        else
            field.setText(value.toString());
        ++m_changes;
    }

    void mergeRegion(const Region& region, IMailMergeDataSource& source)
    {
        QDomDocument document = region.parent.ownerDocument();
        const QDomNode anchor = region.block.last().nextSibling();
        QDomDocumentFragment pattern = document.createDocumentFragment();
        for (const QDomNode& node : region.block)
            pattern.appendChild(node);
        region.start.remove();
        region.end.remove();
        int records = 0;
        while (source.MoveNext()) {
            if (++records > MailMerge::maxRecordsPerRegion) {
                throw MergeError(QStringLiteral("region %1 has more than %2 records")
                                     .arg(region.name, QString::number(MailMerge::maxRecordsPerRegion)));
            }
            QDomDocumentFragment copy = pattern.cloneNode(true).toDocumentFragment();
            mergeContent(copy, source);
            // insertBefore() with a null anchor would put the copy first, not last.
            QDomNode parent = region.parent;
            if (anchor.isNull())
                parent.appendChild(copy);
            else
                parent.insertBefore(copy, anchor);
        }
        ++m_changes;
    }

    void removeRegion(const Region& region)
    {
        QDomNode parent = region.parent;
        for (const QDomNode& node : region.block)
            parent.removeChild(node);
        ++m_changes;
    }

    void regionWithoutSource(const Region& region)
    {
        if (m_options.testFlag(CleanupOption::RemoveUnusedRegions))
            removeRegion(region);
    }

    // The top-level content of a part, with the rows that hold fields marked before the merge
    // changes them.
    Content prepare(const QDomNode& root) const
    {
        const QList<MergeField> fields = MergeField::find(root, m_xml);
        markRows(root, fields);
        return scan(root, fields);
    }

    void markRows(const QDomNode& root, const QList<MergeField>& fields) const
    {
        for (const MergeField& field : fields) {
            for (QDomElement row = m_xml.ancestor(field.first(), "tr", root); !row.isNull();
                 row = m_xml.ancestor(row, "tr", root)) {
                row.setAttribute(touchedRowMark, QStringLiteral("1"));
            }
        }
    }

    // After the merge: drops the marks, the empty rows when asked, and what the removals left
    // invalid (a table without rows, a cell that no longer ends with a paragraph).
    void finish(const QDomNode& root)
    {
        // One walk collects what the clean-up looks at: the part may be large after a merge.
        QList<QDomElement> rows;
        QList<QDomElement> tables;
        QList<QDomElement> cells;
        walk(root, [&](const QDomElement& element) {
            if (m_xml.is(element, "tr"))
                rows.append(element);
            else if (m_xml.is(element, "tbl"))
                tables.append(element);
            else if (m_xml.is(element, "tc"))
                cells.append(element);
            return true;
        });
        const bool removeEmpty = m_changes > 0 && m_options.testFlag(CleanupOption::RemoveEmptyTableRows);
        // Inner rows first, so that an outer row emptied by their removal goes too.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            if (!row->hasAttribute(touchedRowMark))
                continue;
            row->removeAttribute(touchedRowMark);
            if (removeEmpty && isEmptyRow(*row))
                row->parentNode().removeChild(*row);
        }
        if (m_changes == 0)
            return;
        for (auto table = tables.rbegin(); table != tables.rend(); ++table) {
            if (table->firstChildElement(m_xml.name("tr")).isNull())
                table->parentNode().removeChild(*table);
        }
        for (QDomElement& cell : cells) {
            if (!m_xml.is(cell.lastChildElement(), "p")) {
                QDomDocument document = cell.ownerDocument();
                cell.appendChild(m_xml.create(document, "p"));
            }
        }
    }

    bool changed() const { return m_changes > 0; }

private:
    void mergeContent(const QDomNode& root, IMailMergeDataSource& source)
    {
        const Content content = scan(root);
        for (const MergeField& field : content.fields) {
            QVariant value;
            if (source.GetValue(field.name(), value))
                setValue(field, value);
        }
        for (const Region& region : content.regions) {
            if (std::unique_ptr<IMailMergeDataSource> child = source.GetChildDataSource(region.name))
                mergeRegion(region, *child);
            else
                regionWithoutSource(region);
        }
    }

    std::optional<Region> makeRegion(const MergeField& start, const MergeField& end, const QDomNode& root) const
    {
        const QString name = start.regionName();
        const QDomElement startRow = m_xml.ancestor(start.first(), "tr", root);
        const QDomElement endRow = m_xml.ancestor(end.last(), "tr", root);
        if (!startRow.isNull() && !endRow.isNull() && startRow.parentNode() == endRow.parentNode()) {
            QList<QDomNode> rows = siblingRange(startRow, endRow);
            if (rows.isEmpty())
                return std::nullopt;
            return Region{name, start, end, startRow.parentNode(), rows};
        }
        // Otherwise the children of the marks' lowest common ancestor, from the one holding
        // the start mark to the one holding the end mark.
        QList<QDomNode> startChain;
        for (QDomNode node = start.first(); !node.isNull(); node = node.parentNode()) {
            startChain.append(node);
            if (node == root)
                break;
        }
        QDomNode endChild = end.last();
        for (QDomNode node = end.last().parentNode(); !node.isNull(); endChild = node, node = node.parentNode()) {
            const qsizetype at = startChain.indexOf(node);
            if (at > 0) {
                QList<QDomNode> block = siblingRange(startChain.at(at - 1), endChild);
                if (block.isEmpty())
                    return std::nullopt;
                return Region{name, start, end, node, block};
            }
            if (node == root)
                break;
        }
        return std::nullopt;
    }

    // No text and nothing else that shows (a drawing, an object, a symbol or a field left).
    bool isEmptyRow(const QDomElement& row) const
    {
        static const char* const shown[] = {"drawing", "pict", "object", "fldSimple", "fldChar", "sym"};
        bool empty = true;
        walk(row, [&](const QDomElement& element) {
            if (m_xml.is(element, "t"))
                empty = element.text().isEmpty();
            else
                empty = std::none_of(std::begin(shown), std::end(shown), [&](const char* name) { return m_xml.is(element, name); });
            return empty;
        });
        return empty;
    }

    // Calls `visit` for every element below `root` in document order while it returns true.
    template<typename Visit>
    static bool walk(const QDomNode& root, const Visit& visit)
    {
        for (QDomNode child = root.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (child.isElement() && (!visit(child.toElement()) || !walk(child, visit)))
                return false;
        }
        return true;
    }

    WordXml m_xml;
    CleanupOptions m_options;
    int m_changes = 0;
};

} // namespace

MailMerge::MailMerge(QList<StoryPart>& parts)
    : m_parts(parts)
{
}

void MailMerge::executeWithRegions(IMailMergeDataSource& source)
{
    const QString tableName = source.get_TableName();
    for (StoryPart& part : m_parts) {
        PartMerger merger(part.dom, m_options);
        const QDomElement root = part.dom.documentElement();
        for (const Region& region : merger.prepare(root).regions) {
            if (region.name.compare(tableName, Qt::CaseInsensitive) == 0)
                merger.mergeRegion(region, source);
            else
                merger.regionWithoutSource(region);
        }
        merger.finish(root);
        part.changed = part.changed || merger.changed();
    }
}

void MailMerge::execute(const QStringList& names, const QVariantList& values)
{
    if (names.size() != values.size())
        throw MergeError(QStringLiteral("execute: %1 field names but %2 values").arg(QString::number(names.size()), QString::number(values.size())));
    for (StoryPart& part : m_parts) {
        PartMerger merger(part.dom, m_options);
        const QDomElement root = part.dom.documentElement();
        for (const MergeField& field : merger.prepare(root).fields) {
            const auto at = std::find_if(names.cbegin(), names.cend(), [&](const QString& name) {
                return name.compare(field.name(), Qt::CaseInsensitive) == 0;
            });
            if (at != names.cend())
                merger.setValue(field, values.at(at - names.cbegin()));
        }
        merger.finish(root);
        part.changed = part.changed || merger.changed();
    }
}

} // namespace WordMerge
