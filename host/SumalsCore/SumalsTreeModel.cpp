/*
 * Leaves item storage to QStandardItemModel and only passes on the parent.
 */
#include "SumalsTreeModel.h"

SumalsTreeModel::SumalsTreeModel(QObject *parent)
    : QStandardItemModel(parent)
{
}

SumalsTreeModel::~SumalsTreeModel() = default;
