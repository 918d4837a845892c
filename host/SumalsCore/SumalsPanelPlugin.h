#pragma once

#include "QStringWithArgsDeferedTranslation.h"
#include "SumalsReportModels.h"

#include <QObject>
#include <QPointer>

class CostingMaterial;
class CostingNaxo;
class KorvoPanel;
class ReferenceRow;

// The report module's object attached to a panel: its report models.
class SumalsPanelPlugin : public QObject
{
    Q_OBJECT
public:
    explicit SumalsPanelPlugin(QObject *parent = nullptr);
    ~SumalsPanelPlugin() override;

    QList<DataProxyModel *> proxyModels() const { return m_models.proxyModels(); }
    SumalsReportModels &reportModels() { return m_models; }

    // The costing of the enclosure, owned by the plug-in; null until one is set.
    CostingNaxo *costingNaxo() const;
    void setCostingNaxo(CostingNaxo *costing);
    // The references of the panel's material list, owned by the plug-in, in list order.
    QList<ReferenceRow *> panelReferenceRows() const;
    void addPanelReferenceRow(ReferenceRow *row);
    // The Varesk file of the given panels: per panel a line with its name and quantity, then
    // one line per reference that is neither deleted nor a component of another.
    QString vareskExport(const QList<KorvoPanel *> &panels) const;

    // The costing of the material, owned by the plug-in; null until one is set.
    CostingMaterial *costingMaterial() const;
    void setCostingMaterial(CostingMaterial *costing);
    // The warnings of the panel's report, translated when shown.
    QList<QStringWithArgsDeferedTranslation> warnings() const { return m_warnings; }
    void setWarnings(const QList<QStringWithArgsDeferedTranslation> &warnings) { m_warnings = warnings; }

private:
    SumalsReportModels m_models;
    QPointer<CostingNaxo> m_costingNaxo;
    QList<QPointer<ReferenceRow>> m_referenceRows;
    QPointer<CostingMaterial> m_costingMaterial;
    QList<QStringWithArgsDeferedTranslation> m_warnings;
};
