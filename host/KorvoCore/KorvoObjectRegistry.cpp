/*
 * Holds the factory and version tables in one function-local static that the functions here share.
 */
#include "KorvoObjectRegistry.h"

#include <QByteArray>
#include <QHash>

namespace {

struct Registry
{
    QHash<int, std::function<void *()>> factories;
    QList<int> order;
    QHash<QByteArray, unsigned short> versions;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

} // namespace

namespace KorvoObjectNS {

void korvoRegisterFactory(int metaTypeId, std::function<void *()> factory)
{
    Registry &r = registry();
    // Replacing a factory keeps its first place: registering 5, 9, 5 lists 5, 9.
    if (!r.factories.contains(metaTypeId))
        r.order.append(metaTypeId);
    r.factories.insert(metaTypeId, std::move(factory));
}

void korvoRegisterObjectVersion(const char *className, unsigned short version)
{
    // The key is a copy of the name, so className need not outlive the call.
    registry().versions.insert(QByteArray(className), version);
}

bool korvoHasFactory(int metaTypeId)
{
    return registry().factories.contains(metaTypeId);
}

void *korvoCreateObject(int metaTypeId)
{
    const auto it = registry().factories.constFind(metaTypeId);
    // An empty std::function counts as no factory, since calling it would throw.
    return it == registry().factories.cend() || !*it ? nullptr : (*it)();
}

std::optional<unsigned short> korvoObjectVersion(const char *className)
{
    const auto it = registry().versions.constFind(QByteArray(className));
    if (it == registry().versions.cend())
        return std::nullopt;
    return *it;
}

QList<int> korvoRegisteredFactoryIds()
{
    return registry().order;
}

} // namespace KorvoObjectNS
