/*
 * Drops a source row when the row type in its first column is the spacer type.
 */
#include "SumalsRemoveSpacerProxyModel.h"

#include "SumalsRoles.h"

SumalsRemoveSpacerProxyModel::SumalsRemoveSpacerProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

bool SumalsRemoveSpacerProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return false;
    const QModelIndex index = source->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return true;
    // A missing role converts to 0, so untyped rows pass only as long as Spacer is not 0.
    return index.data(SumalsRoles::RowTypeRole).toInt() != GroupRow::Spacer;
}
