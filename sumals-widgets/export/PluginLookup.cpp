#include "PluginLookup.h"

#include "KorvoContourAndCountry.h"
#include "KorvoObjectWithPlugins.h"
#include "KorvoUser.h"
#include "SumalsPanelPlugin.h"
#include "SumalsStudyPlugin.h"
#include "SumalsUserPlugin.h"

namespace Exporter {

namespace {

template <typename Plugin>
Plugin* firstChildPlugin(const QObject* object)
{
    for (QObject* child : object->children()) {
        if (auto* plugin = qobject_cast<Plugin*>(child))
            return plugin;
    }
    return nullptr;
}

// Walks up from `object` through host objects: at each object that carries plug-ins, its first
// plug-in of the kind; a host ancestor that is itself the plug-in ends the walk too. The walk
// stops at the first ancestor that is no host object, which is taken only if it is the plug-in.
template <typename Plugin>
Plugin* findPlugin(QObject* object)
{
    if (auto* plugin = qobject_cast<Plugin*>(object))
        return plugin;
    for (QObject* current = object; current;) {
        if (qobject_cast<KorvoObjectWithPlugins*>(current)) {
            if (auto* plugin = firstChildPlugin<Plugin>(current))
                return plugin;
        }
        QObject* parent = current->parent();
        if (auto* plugin = qobject_cast<Plugin*>(parent))
            return plugin;
        if (!qobject_cast<KorvoObject*>(parent))
            return nullptr;
        current = parent;
    }
    return nullptr;
}

} // namespace

SumalsUserPlugin* findUserPlugin(KorvoUser* user)
{
    if (!user || user->isUnloadingPlugins())
        return nullptr;
    for (QObject* object : user->pluginsQObjects()) {
        if (auto* plugin = qobject_cast<SumalsUserPlugin*>(object))
            return plugin;
    }
    if (const KorvoContourAndCountry* market = user->contourAndCountry()) {
        const auto plugins = market->pluginsQObjects();
        for (QObject* object : plugins) {
            if (auto* plugin = qobject_cast<SumalsUserPlugin*>(object))
                return plugin;
        }
    }
    return nullptr;
}

SumalsPanelPlugin* findPanelPlugin(QObject* object)
{
    return findPlugin<SumalsPanelPlugin>(object);
}

SumalsStudyPlugin* findStudyPlugin(QObject* object)
{
    return findPlugin<SumalsStudyPlugin>(object);
}

} // namespace Exporter
