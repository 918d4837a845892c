#pragma once

#include <QString>

// One column of a report view: its identifier (header role 289), its title key and its number
// in the view's models.
class ViewSettingsColumn
{
public:
    ViewSettingsColumn() = default;
    ViewSettingsColumn(const QString &id, const QString &title, int number)
        : m_id(id), m_title(title), m_number(number) {}

    QString id() const { return m_id; }
    QString title() const { return m_title; }
    int number() const { return m_number; }

private:
    QString m_id;
    QString m_title;
    int m_number = -1;
};
