/*
 * Hands the plug-in to PanelCosting; the extra costs start at zero.
 */
#include "CostingNaxo.h"

CostingNaxo::CostingNaxo(SumalsPanelPlugin *plugin)
    : PanelCosting(plugin)
{
}

CostingNaxo::~CostingNaxo() = default;
