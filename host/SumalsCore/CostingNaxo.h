#pragma once

#include "PanelCosting.h"

// The costing of the enclosure of one panel.
class CostingNaxo : public PanelCosting
{
    Q_OBJECT
public:
    explicit CostingNaxo(SumalsPanelPlugin *plugin);
    ~CostingNaxo() override;

    // Extra costs of the enclosure: purchases, transport, consumables, and extra work (hours).
    double extraPurchaseCost() const { return m_extraPurchaseCost; }
    void setExtraPurchaseCost(double cost) { m_extraPurchaseCost = cost; }
    double transportCost() const { return m_transportCost; }
    void setTransportCost(double cost) { m_transportCost = cost; }
    double consumablesCost() const { return m_consumablesCost; }
    void setConsumablesCost(double cost) { m_consumablesCost = cost; }
    double extraWorkForceHour() const { return m_extraWorkForceHour; }
    void setExtraWorkForceHour(double hours) { m_extraWorkForceHour = hours; }

private:
    double m_extraPurchaseCost = 0.0;
    double m_transportCost = 0.0;
    double m_consumablesCost = 0.0;
    double m_extraWorkForceHour = 0.0;
};
