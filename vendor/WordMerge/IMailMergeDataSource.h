#pragma once

#include "wordmerge_export.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace WordMerge {

// The records of one mail-merge region. The merge asks the source for its region name, steps
// through its records with MoveNext() and, for each record, asks for the value of every field
// of the region and for the source of every region nested in it.
class WORDMERGE_EXPORT IMailMergeDataSource
{
public:
    virtual ~IMailMergeDataSource();

    // The name of the region this source fills ("X" of "TableStart:X").
    virtual QString get_TableName() const = 0;
    // Moves to the next record (the first one on the first call); false when there is none.
    virtual bool MoveNext() = 0;
    // False when the source has no such field: the field is left as it is. True with an
    // invalid `value` (or an empty text) removes the field; otherwise its text takes its place.
    virtual bool GetValue(const QString& fieldName, QVariant& value) = 0;
    // The source of the region `tableName` nested in the current record, or null when there is
    // none: the region is then left, or removed when the clean-up options ask for it.
    virtual std::unique_ptr<IMailMergeDataSource> GetChildDataSource(const QString& tableName) = 0;
};

} // namespace WordMerge
