#pragma once
// The registry side of an uninstall: reading one value, deleting a key with everything below it,
// and removing one value the installer recorded, together with the keys it leaves empty.

#include <windows.h>

#include <optional>
#include <string_view>

#include "removal/registry_data.h"
#include "state/install_info.h"

namespace darvane {

// Owns an open registry key and closes it when it goes out of scope.
class registry_key {
public:
    registry_key() = default;
    explicit registry_key(HKEY key) : key_(key) {}
    registry_key(registry_key&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
    registry_key& operator=(registry_key&& other) noexcept;
    registry_key(const registry_key&) = delete;
    registry_key& operator=(const registry_key&) = delete;
    ~registry_key();

    // The key `path` of `hive` opened with `access`; an empty owner when it cannot be opened
    // (missing or denied alike).
    static registry_key open(registry_hive hive, std::string_view path, REGSAM access);

    HKEY get() const { return key_; }
    explicit operator bool() const { return key_ != nullptr; }

private:
    HKEY key_ = nullptr;
};

// The predefined key of a hive.
HKEY hive_root(registry_hive hive);

// The type and bytes of value `name` (empty: the key's default value) of `key`; nothing when
// the key cannot be opened for reading or the value cannot be read.
std::optional<registry_data> read_registry_value(registry_hive hive, std::string_view key, std::string_view name);

// Deletes `key` with all its subkeys and values; a failure is ignored.
void delete_registry_tree(registry_hive hive, std::string_view key);

// Removes the entry's value when it still holds exactly what the installer wrote (logged), then
// deletes the keys of its path that are left empty, deepest first, never the first component.
// An entry whose hive is not HKCU or HKLM is skipped without a word.
void remove_registry_entry(const RegistryEntry& entry);

}  // namespace darvane
