/*
 * Looks a column up by scanning the horizontal header ids from the first column on.
 */
#include "ColumnsProxyModel.h"

#include "SumalsRoles.h"

ColumnsProxyModel::ColumnsProxyModel(QObject *parent)
    : QIdentityProxyModel(parent)
{
}

ColumnsProxyModel::~ColumnsProxyModel() = default;

int ColumnsProxyModel::columnById(const QString &id) const
{
    for (int column = 0; column < columnCount(); ++column) {
        // A header without an id reads as empty text, so an empty id matches the first such
        // column.
        if (headerData(column, Qt::Horizontal, SumalsRoles::HeaderColumnIdRole).toString() == id)
            return column;
    }
    return -1;
}
