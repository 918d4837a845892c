/*
 * Holds the basic identity of a report view and looks up its columns by id with a linear search,
 * which the number lookup also goes through.
 */
#include "ViewSettingsSumal.h"

ViewSettingsSumal::ViewSettingsSumal(const QString &name, const QString &tableId, int tableOptions)
    : m_name(name)
    , m_tableId(tableId)
    , m_tableOptions(tableOptions)
{
}

const ViewSettingsColumn *ViewSettingsSumal::column(const QString &id) const
{
    // Iterates by reference because the returned address must point into m_columns; with duplicate
    // ids the first one wins.
    for (const ViewSettingsColumn &c : m_columns) {
        if (c.id() == id)
            return &c;
    }
    return nullptr;
}

int ViewSettingsSumal::columnNumberById(const QString &id) const
{
    const ViewSettingsColumn *c = column(id);
    return c ? c->number() : -1;
}
