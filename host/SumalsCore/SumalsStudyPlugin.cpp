#include "SumalsStudyPlugin.h"

SumalsStudyPlugin::SumalsStudyPlugin(QObject *parent)
    : QObject(parent)
    , m_models(this)
{
}

SumalsStudyPlugin::~SumalsStudyPlugin() = default;
