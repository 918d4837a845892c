#pragma once

#include <QIdentityProxyModel>
#include <QString>

// A report model of the module as the plug-ins hand it out: the table's rows unchanged, tagged
// with the id of the table they belong to.
class DataProxyModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit DataProxyModel(const QString &tableId = QString(), QObject *parent = nullptr);
    ~DataProxyModel() override;

    QString tableId() const { return m_tableId; }
    void setTableId(const QString &tableId) { m_tableId = tableId; }

private:
    QString m_tableId;
};
