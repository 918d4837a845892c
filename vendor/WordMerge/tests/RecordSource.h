#pragma once

#include "IMailMergeDataSource.h"

#include <QList>
#include <QVariantHash>

#include <functional>

// A data source over plain records. A key whose value is an invalid QVariant is a field with
// no value; a name not among the keys is a field the source does not know. Nested regions
// come from `children`, called with the region name and the current record's index.
class RecordSource : public WordMerge::IMailMergeDataSource
{
public:
    using Children = std::function<std::unique_ptr<WordMerge::IMailMergeDataSource>(const QString& table, int record)>;

    RecordSource(QString table, QList<QVariantHash> records, Children children = {});

    QString get_TableName() const override { return m_table; }
    bool MoveNext() override;
    bool GetValue(const QString& fieldName, QVariant& value) override;
    std::unique_ptr<WordMerge::IMailMergeDataSource> GetChildDataSource(const QString& tableName) override;

private:
    QString m_table;
    QList<QVariantHash> m_records;
    Children m_children;
    int m_position = -1;
};
