#pragma once

#include "SumalsReportModels.h"

#include <QObject>

// The report module's object attached to a study: its report models.
class SumalsStudyPlugin : public QObject
{
    Q_OBJECT
public:
    explicit SumalsStudyPlugin(QObject *parent = nullptr);
    ~SumalsStudyPlugin() override;

    QList<DataProxyModel *> proxyModels() const { return m_models.proxyModels(); }
    SumalsReportModels &reportModels() { return m_models; }

private:
    SumalsReportModels m_models;
};
