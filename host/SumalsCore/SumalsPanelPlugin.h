#pragma once

#include "SumalsReportModels.h"

#include <QObject>

// The report module's object attached to a panel: its report models.
class SumalsPanelPlugin : public QObject
{
    Q_OBJECT
public:
    explicit SumalsPanelPlugin(QObject *parent = nullptr);
    ~SumalsPanelPlugin() override;

    QList<DataProxyModel *> proxyModels() const { return m_models.proxyModels(); }
    SumalsReportModels &reportModels() { return m_models; }

private:
    SumalsReportModels m_models;
};
