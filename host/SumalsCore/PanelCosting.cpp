/*
 * Hands the plug-in to QObject as parent, so deleting the plug-in also deletes the costing.
 */
#include "PanelCosting.h"

#include "SumalsPanelPlugin.h"

PanelCosting::PanelCosting(SumalsPanelPlugin *plugin)
    : QObject(plugin)
    , m_plugin(plugin)
{
}

PanelCosting::~PanelCosting() = default;
