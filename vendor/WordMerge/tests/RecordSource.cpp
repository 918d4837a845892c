/*
 * Steps a cursor through a list of records; MoveNext must return true before a field or a nested
 * source is asked for.
 */
#include "RecordSource.h"

RecordSource::RecordSource(QString table, QList<QVariantHash> records, Children children)
    : m_table(std::move(table))
    , m_records(std::move(records))
    , m_children(std::move(children))
{
}

bool RecordSource::MoveNext()
{
    // With two records the position goes 0, 1, then 2 with false, and stays at 2.
    if (m_position >= m_records.size())
        return false;
    ++m_position;
    return m_position < m_records.size();
}

bool RecordSource::GetValue(const QString& fieldName, QVariant& value)
{
    const QVariantHash& record = m_records.at(m_position);
    if (!record.contains(fieldName))
        return false;
    value = record.value(fieldName);
    return true;
}

std::unique_ptr<WordMerge::IMailMergeDataSource> RecordSource::GetChildDataSource(const QString& tableName)
{
    return m_children ? m_children(tableName, m_position) : nullptr;
}
