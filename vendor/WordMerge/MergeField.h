#pragma once

#include "WordXml.h"

#include <QDomElement>
#include <QList>
#include <QString>

namespace WordMerge {

// One MERGEFIELD of a part, in either of Word's two forms: a simple field (w:fldSimple), or a
// complex field, the runs of one paragraph from the field's begin mark to its end mark, whose
// instruction may be split over several runs. Fields nested in other fields, and complex fields
// that run over more than one paragraph, are not merge fields of this layer: they stay as they
// are.
class MergeField
{
public:
    // The merge fields below `root`, in document order.
    static QList<MergeField> find(const QDomNode& root, const WordXml& xml);
    // The field name of a MERGEFIELD instruction (bare or quoted), or an empty text for any
    // other instruction.
    static QString nameFromInstruction(const QString& instruction);

    const QString& name() const { return m_name; }
    // "TableStart:X" and "TableEnd:X" mark the bounds of the region X.
    bool isRegionStart() const;
    bool isRegionEnd() const;
    QString regionName() const;

    // The first and the last node of the field; both have the same parent.
    const QDomElement& first() const { return m_first; }
    const QDomElement& last() const { return m_last; }

    // Puts `text` in place of the field, in the character format of the field's result; tabs,
    // line breaks and page breaks ("\f") become Word's own. An empty text removes the field.
    void setText(const QString& text) const;
    void remove() const;

private:
    MergeField(const WordXml& xml, QDomElement first, QDomElement last, QString name);
    QDomElement resultFormat() const;
    QList<QDomNode> nodes() const;

    WordXml m_xml;
    QDomElement m_first;
    QDomElement m_last;
    QString m_name;
};

} // namespace WordMerge
