#include "CostingMaterial.h"

#include "SumalsPanelPlugin.h"

CostingMaterial::CostingMaterial(SumalsPanelPlugin *plugin)
    : QObject(plugin)
    , m_plugin(plugin)
{
}

CostingMaterial::~CostingMaterial() = default;
