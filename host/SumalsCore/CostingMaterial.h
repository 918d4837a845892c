#pragma once

#include "PanelCosting.h"

#include <QHash>
#include <QString>

// The costing of material (devices and accessories) of one panel.
class CostingMaterial : public PanelCosting
{
    Q_OBJECT
public:
    explicit CostingMaterial(SumalsPanelPlugin *plugin);
    ~CostingMaterial() override;

    // The panel's net price, wired and mounted, without taxes.
    double totalMonteCable() const { return m_totalMonteCable; }
    void setTotalMonteCable(double amount) { m_totalMonteCable = amount; }
    // The net purchase amount of one brand's material (0 for a brand the panel does not use).
    double netPurchaseMaterialBrand(const QString &brand) const { return m_brandAmounts.value(brand); }
    void setNetPurchaseMaterialBrand(const QString &brand, double amount) { m_brandAmounts.insert(brand, amount); }

private:
    double m_totalMonteCable = 0.0;
    QHash<QString, double> m_brandAmounts;
};
