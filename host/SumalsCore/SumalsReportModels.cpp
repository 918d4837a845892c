/*
 * Gives a table model and its proxy the same owner, so both live until that owner deletes them;
 * source must not be null.
 */
#include "SumalsReportModels.h"

#include "DataProxyModel.h"

#include <QAbstractItemModel>

SumalsReportModels::SumalsReportModels(QObject *owner)
    : m_owner(owner)
{
}

DataProxyModel *SumalsReportModels::addProxyModel(const QString &tableId, QAbstractItemModel *source)
{
    auto *proxy = new DataProxyModel(tableId, m_owner);
    source->setParent(m_owner);
    proxy->setSourceModel(source);
    m_proxyModels.append(proxy);
    return proxy;
}
