/*
 * Searches from the outermost model inwards, testing each model before stepping to its source, so
 * the outermost match wins.
 */
#include "ColumnsProxyLookup.h"

#include "ColumnsProxyModel.h"

#include <QAbstractProxyModel>

ColumnsProxyModel *findColumnsProxyModel(QAbstractItemModel *model)
{
    while (model) {
        if (auto *columns = qobject_cast<ColumnsProxyModel *>(model))
            return columns;
        auto *proxy = qobject_cast<QAbstractProxyModel *>(model);
        model = proxy ? proxy->sourceModel() : nullptr;
    }
    return nullptr;
}
