#pragma once

class ColumnsProxyModel;
class QAbstractItemModel;

// The module core's ColumnsProxyModel of a chain of proxies: model itself when it is one, else
// the first one met by following sourceModel() while the model is a QAbstractProxyModel; null
// when the chain ends without one (or model is null).
ColumnsProxyModel *findColumnsProxyModel(QAbstractItemModel *model);
