#include "removal/registry_win32.h"

#include <string>
#include <vector>

#include "log/logger.h"
#include "removal/contained_path.h"
#include "error/system_error_win32.h"

namespace darvane {
namespace {

std::string ascii_upper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

// True when the key exists, could be opened and holds neither subkeys nor values.
bool is_empty_key(registry_hive hive, std::string_view path)
{
    const registry_key key = registry_key::open(hive, path, KEY_READ);
    if (!key) return false;
    DWORD subkeys = 0;
    DWORD values = 0;
    const LSTATUS status = RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                                            nullptr, nullptr, nullptr, nullptr);
    return status == ERROR_SUCCESS && subkeys == 0 && values == 0;
}

// Deletes `path` and then each parent while it is left empty; the first component of the path
// (the part before any "\", such as Software) is never a candidate.
void prune_empty_keys(registry_hive hive, std::string_view path)
{
    while (path.find('\\') != std::string_view::npos) {
        if (!is_empty_key(hive, path)) return;
        RegDeleteKeyW(hive_root(hive), to_wide(path).c_str());
        path = path.substr(0, path.rfind('\\'));
    }
}

void delete_value(registry_hive hive, std::string_view key_path, std::string_view name)
{
    const registry_key key = registry_key::open(hive, key_path, KEY_WRITE);
    if (key) RegDeleteValueW(key.get(), to_wide(name).c_str());
}

}  // namespace

registry_key& registry_key::operator=(registry_key&& other) noexcept
{
    if (this != &other) {
        if (key_) RegCloseKey(key_);
        key_ = std::exchange(other.key_, nullptr);
    }
    return *this;
}

registry_key::~registry_key()
{
    if (key_) RegCloseKey(key_);
}

registry_key registry_key::open(registry_hive hive, std::string_view path, REGSAM access)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(hive_root(hive), to_wide(path).c_str(), 0, access, &key) != ERROR_SUCCESS) return {};
    return registry_key(key);
}

HKEY hive_root(registry_hive hive)
{
    return hive == registry_hive::local_machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

std::optional<registry_data> read_registry_value(registry_hive hive, std::string_view key_path, std::string_view name)
{
    const registry_key key = registry_key::open(hive, key_path, KEY_READ);
    if (!key) return std::nullopt;
    const std::wstring value_name = to_wide(name);
    registry_data data;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key.get(), value_name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    data.bytes.resize(size);
    if (RegQueryValueExW(key.get(), value_name.c_str(), nullptr, &type, data.bytes.data(), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    data.bytes.resize(size);
    data.type = type;
    return data;
}

void delete_registry_tree(registry_hive hive, std::string_view key)
{
    RegDeleteTreeW(hive_root(hive), to_wide(key).c_str());
}

void remove_registry_entry(const RegistryEntry& entry)
{
    const std::optional<registry_hive> hive = parse_registry_hive(entry.hive);
    if (!hive) return;
    // Cut at the NUL, the key or the name would be another one than the installer wrote.
    if (holds_nul(entry.key) || holds_nul(entry.name)) {
        log_warn("registry entry skipped (NUL in its key or name): " + printable_text(entry.key) + "\\" +
                 printable_text(entry.name));
        return;
    }
    if (const std::optional<registry_data> expected = expected_registry_data(entry.kind, entry.value)) {
        if (read_registry_value(*hive, entry.key, entry.name) == expected) {
            delete_value(*hive, entry.key, entry.name);
            log_info("registry: removed " + ascii_upper(entry.hive) + "\\" + entry.key + "\\" + entry.name);
        }
    }
    prune_empty_keys(*hive, entry.key);
}

}  // namespace darvane
