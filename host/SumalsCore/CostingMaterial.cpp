/*
 * Hands the plug-in to PanelCosting; the amounts are plain values set from outside.
 */
#include "CostingMaterial.h"

CostingMaterial::CostingMaterial(SumalsPanelPlugin *plugin)
    : PanelCosting(plugin)
{
}

CostingMaterial::~CostingMaterial() = default;
