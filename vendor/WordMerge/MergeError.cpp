/*
 * Keeps the message as UTF-8 in std::runtime_error; adding context builds a new, longer error and
 * leaves the old one unchanged.
 */
#include "MergeError.h"

namespace WordMerge {

MergeError::MergeError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString MergeError::message() const
{
    return QString::fromUtf8(what());
}

MergeError MergeError::withContext(const QString& context) const
{
    return MergeError(context + QStringLiteral(": ") + message());
}

} // namespace WordMerge
