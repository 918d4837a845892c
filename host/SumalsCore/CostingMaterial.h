#pragma once

#include "PanelCosting.h"

// The costing of material (devices and accessories) of one panel.
class CostingMaterial : public PanelCosting
{
    Q_OBJECT
public:
    explicit CostingMaterial(SumalsPanelPlugin *plugin);
    ~CostingMaterial() override;
};
