#pragma once

#include <QString>
#include <QStringList>

// One way a report view can group its rows: a name, the column ids it groups by and the
// property it groups on (an enumerator name of SumalsTreeModel::Columns).
class ViewSettingsGroupBy
{
public:
    ViewSettingsGroupBy() = default;
    ViewSettingsGroupBy(const QString &name, const QStringList &columnIds, const QString &property = QString())
        : m_name(name), m_columnIds(columnIds), m_property(property) {}

    QString name() const { return m_name; }
    QStringList columnIds() const { return m_columnIds; }
    QString property() const { return m_property; }

private:
    QString m_name;
    QStringList m_columnIds;
    QString m_property;
};
