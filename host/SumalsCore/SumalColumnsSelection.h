#pragma once

#include <QList>
#include <QString>

// The printed columns of one table: column ids in print order, each shown or not.
class SumalColumnsSelection
{
public:
    struct Column
    {
        QString id;
        bool visible = true;

        bool operator==(const Column &other) const = default;
    };

    SumalColumnsSelection() = default;
    SumalColumnsSelection(std::initializer_list<Column> columns) : m_columns(columns) {}

    QList<Column> columns() const { return m_columns; }
    void addColumn(const QString &id, bool visible) { m_columns.append({id, visible}); }
    void reserve(qsizetype size) { m_columns.reserve(size); }
    bool isEmpty() const { return m_columns.isEmpty(); }

    bool operator==(const SumalColumnsSelection &other) const = default;

private:
    QList<Column> m_columns;
};
