#pragma once

#include <QString>
#include <QStringList>

// One way a report view can group its rows: a name and the column ids it groups by.
class ViewSettingsGroupBy
{
public:
    ViewSettingsGroupBy() = default;
    ViewSettingsGroupBy(const QString &name, const QStringList &columnIds)
        : m_name(name), m_columnIds(columnIds) {}

    QString name() const { return m_name; }
    QStringList columnIds() const { return m_columnIds; }

private:
    QString m_name;
    QStringList m_columnIds;
};
