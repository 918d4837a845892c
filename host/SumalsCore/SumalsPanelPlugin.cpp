#include "SumalsPanelPlugin.h"

SumalsPanelPlugin::SumalsPanelPlugin(QObject *parent)
    : QObject(parent)
    , m_models(this)
{
}

SumalsPanelPlugin::~SumalsPanelPlugin() = default;
