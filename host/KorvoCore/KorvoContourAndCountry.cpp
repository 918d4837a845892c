/*
 * Stores plug-ins by module name and ties their lifetime to this object through Qt parenting.
 */
#include "KorvoContourAndCountry.h"

KorvoContourAndCountry::KorvoContourAndCountry(QObject *parent)
    : QObject(parent)
{
}

KorvoContourAndCountry::~KorvoContourAndCountry() = default;

void KorvoContourAndCountry::addPlugin(const QString &module, QObject *plugin)
{
    plugin->setParent(this);
    m_plugins.insert(module, plugin);
}
