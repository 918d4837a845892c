#pragma once

#include "wordmerge_export.h"

#include <QString>

#include <stdexcept>

namespace WordMerge {

// The one error of the layer: a template that cannot be read or is no Word document, a package
// beyond the reading limits, a bad call, or a document that cannot be written. The message holds
// its context chain, outermost first, each part followed by ": ".
class WORDMERGE_EXPORT MergeError : public std::runtime_error
{
public:
    explicit MergeError(const QString& message);

    QString message() const;
    // The same error with `context` put before its message.
    MergeError withContext(const QString& context) const;
};

} // namespace WordMerge
