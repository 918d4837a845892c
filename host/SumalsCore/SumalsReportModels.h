#pragma once

#include <QList>

class DataProxyModel;
class QAbstractItemModel;
class QObject;
class QString;

// The report models a plug-in hands out, each a DataProxyModel over a table model. The plug-in
// owns both the proxies and the table models.
class SumalsReportModels
{
public:
    explicit SumalsReportModels(QObject *owner);

    QList<DataProxyModel *> proxyModels() const { return m_proxyModels; }
    // Adds a report of the table tableId over source, which the owner takes.
    DataProxyModel *addProxyModel(const QString &tableId, QAbstractItemModel *source);

private:
    QObject *m_owner;
    QList<DataProxyModel *> m_proxyModels;
};
