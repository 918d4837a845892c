#pragma once

#include "PanelCosting.h"

// The costing of the enclosure of one panel.
class CostingNaxo : public PanelCosting
{
    Q_OBJECT
public:
    explicit CostingNaxo(SumalsPanelPlugin *plugin);
    ~CostingNaxo() override;
};
