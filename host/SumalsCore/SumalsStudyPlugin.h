#pragma once

#include "SumalsReportModels.h"

#include <QList>
#include <QObject>
#include <QString>

class KorvoStudy;

// The report module's object attached to a study: its report models.
class SumalsStudyPlugin : public QObject
{
    Q_OBJECT
public:
    explicit SumalsStudyPlugin(QObject *parent = nullptr);
    ~SumalsStudyPlugin() override;

    QList<DataProxyModel *> proxyModels() const { return m_models.proxyModels(); }
    SumalsReportModels &reportModels() { return m_models; }

    // The study the plug-in is attached to, or null.
    KorvoStudy *study() const;
    // The Varesk file of every panel of the study (see SumalsPanelPlugin::vareskExport).
    QString vareskExport() const;
    // The KELD file of the study: per panel a line with its name, with panelMarking its mark
    // "=A<n>", and the values of its custom services (customServices[n - 1]); then its
    // references. Empty when the study has no panel.
    QString keldExport(bool panelMarking, const QList<QList<int>> &customServices) const;

private:
    SumalsReportModels m_models;
};
