/*
 * Keeps a table id beside an identity proxy, which leaves the rows alone.
 */
#include "DataProxyModel.h"

DataProxyModel::DataProxyModel(const QString &tableId, QObject *parent)
    : QIdentityProxyModel(parent)
    , m_tableId(tableId)
{
}

DataProxyModel::~DataProxyModel() = default;
