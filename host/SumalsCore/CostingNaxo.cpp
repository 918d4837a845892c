#include "CostingNaxo.h"

#include "SumalsPanelPlugin.h"

CostingNaxo::CostingNaxo(SumalsPanelPlugin *plugin)
    : QObject(plugin)
    , m_plugin(plugin)
{
}

CostingNaxo::~CostingNaxo() = default;
