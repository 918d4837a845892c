#pragma once

#include <QList>
#include <functional>
#include <optional>

// The host's object registry: factories keyed by the Qt metatype id of T*, object versions keyed
// by class name. Both tables are created on first use, because libraries register into them from
// their own static initialisation, before main() and in no fixed order between libraries.
// Registering the same key again replaces the earlier entry.
namespace KorvoObjectNS {

void korvoRegisterFactory(int metaTypeId, std::function<void *()> factory);
void korvoRegisterObjectVersion(const char *className, unsigned short version);

// Look-ups the host uses when it reads its files back (and tests use to see what was registered).
bool korvoHasFactory(int metaTypeId);
// A new object made by the factory of metaTypeId, owned by the caller; null when none is registered.
void *korvoCreateObject(int metaTypeId);
std::optional<unsigned short> korvoObjectVersion(const char *className);
// Metatype ids in the order of their first registration.
QList<int> korvoRegisteredFactoryIds();

} // namespace KorvoObjectNS
