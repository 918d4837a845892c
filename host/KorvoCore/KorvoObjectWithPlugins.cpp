/*
 * Keeps a list of adopted plug-ins that holds no null, duplicate or deleted entry, because a
 * plug-in's destroyed signal takes it out again.
 */
#include "KorvoObjectWithPlugins.h"

KorvoObjectWithPlugins::KorvoObjectWithPlugins(QObject *parent)
    : KorvoObject(parent)
{
}

KorvoObjectWithPlugins::~KorvoObjectWithPlugins() = default;

void KorvoObjectWithPlugins::addPlugin(QObject *plugin)
{
    if (!plugin || m_plugins.contains(plugin))
        return;
    plugin->setParent(this);
    m_plugins.append(plugin);
    // The signal comes from the QObject base destructor, so the pointer is only compared here and
    // must not be cast or used.
    connect(plugin, &QObject::destroyed, this, [this](QObject *gone) { m_plugins.removeAll(gone); });
}

QList<QObject *> KorvoObjectWithPlugins::plugins() const
{
    return m_plugins;
}
