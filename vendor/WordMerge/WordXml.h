#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>

namespace WordMerge {

// Reading and writing the XML parts of a Word package, and the WordprocessingML element names
// under the prefix the part binds to its namespace (Word writes "w", but a part may choose
// another).
//
// The DOM is built without namespace processing, so that a part is written back with its
// declarations and prefixes exactly as they came, and with every text node kept, white space
// included (the text of a run may be a lone blank).
class WordXml
{
public:
    // Elements nested deeper than this are refused: no Word part comes near it, and the DOM
    // and the walks over it recurse once per level.
    static constexpr int maxDepth = 1000;

    // Throws MergeError for malformed XML, for document type declarations, which no Word part
    // has and which could expand entities without bound, and for elements nested deeper than
    // maxDepth.
    static QDomDocument parse(const QByteArray& bytes);
    static QByteArray serialize(const QDomDocument& document);

    explicit WordXml(const QDomDocument& document);

    // The qualified name of the WordprocessingML element or attribute `local` ("p" -> "w:p").
    QString name(const char* local) const;
    bool is(const QDomNode& node, const char* local) const;
    QString attribute(const QDomElement& element, const char* local) const;
    QDomElement create(QDomDocument& document, const char* local) const;
    // The nearest ancestor of `node` (not the node itself) named `local`, below `stop`.
    QDomElement ancestor(const QDomNode& node, const char* local, const QDomNode& stop) const;
    // Every element named `local` below `root`, in document order.
    QList<QDomElement> descendants(const QDomNode& root, const char* local) const;

private:
    QString m_prefix;
};

} // namespace WordMerge
