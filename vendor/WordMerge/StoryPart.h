#pragma once

#include <QDomDocument>
#include <QString>

namespace WordMerge {

// An XML part of the package that holds text with fields: the main document, a header or a
// footer. Only a part the merge changed is written back; every other part is saved as it came.
struct StoryPart
{
    QString name;
    QDomDocument dom;
    bool changed = false;
};

} // namespace WordMerge
