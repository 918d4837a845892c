// The installation as the installer recorded it in installer_info.json: product, folders,
// registry values, shortcuts, file associations, plug-ins and how directories are removed.
// Read-only here: the uninstaller never writes the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "error/error.h"

namespace darvane {

enum class UninstallDirPolicy { purge, tracked };
enum class PluginPhase { pre_install, post_install };
// Windows value types: REG_SZ, REG_EXPAND_SZ, REG_DWORD, REG_QWORD, REG_MULTI_SZ, REG_BINARY.
enum class RegistryValueKind { sz, expand_sz, dword, qword, multi_sz, binary };

struct FileAssoc {
    std::string ext;  // with or without leading dots, any case
    std::string description;
    std::string icon;
    std::int32_t icon_index = 0;
};

struct ShortcutEntry {
    std::string dir;   // the folder that holds the shortcut
    std::string name;  // without ".lnk"
    std::string target;
    std::string args;
    std::string feature;
};

// The data written for a registry entry, told apart by its JSON type alone: a string (Text),
// an integer from 0 to 2^64 - 1 (Number) or an array of strings (List).
struct RegistryValue {
    using Text = std::string;
    using Number = std::uint64_t;
    using List = std::vector<std::string>;
    std::variant<Text, Number, List> data;
};

struct RegistryEntry {
    std::string hive;  // "HKCU" or "HKLM", any ASCII case
    std::string key;   // below the hive, backslash-separated
    std::string name;  // empty: the key's default value
    RegistryValueKind kind = RegistryValueKind::sz;
    RegistryValue value;
};

struct PluginEntry {
    std::string name;
    std::string file;    // the DLL, relative to the data directory
    std::string blake3;  // 64 lowercase hexadecimal digits
    PluginPhase phase = PluginPhase::pre_install;
    bool required = true;
    bool ui = false;
};

struct InstallInfo {
    std::string product;
    std::string product_id;  // empty: `product` identifies the installation
    std::string publisher;
    std::optional<std::string> quendal_tenant_id;
    std::string version;
    std::string install_dir;
    std::int64_t installed_at_unix = 0;
    std::string registry_key;     // below Software\Microsoft\Windows\CurrentVersion\Uninstall\ .
    std::optional<std::string> exe;  // relative to install_dir
    std::vector<FileAssoc> associations;
    std::vector<ShortcutEntry> shortcuts;
    std::vector<RegistryEntry> registry;
    std::vector<PluginEntry> plugins;
    bool show_uninstall_complete = false;
    bool requires_admin = false;  // per-machine installation
    std::vector<std::string> features;
    UninstallDirPolicy uninstall_dir_policy = UninstallDirPolicy::purge;
    std::vector<std::string> created_dirs;
};

inline constexpr std::string_view install_info_file_name = "installer_info.json";

// Parses the text of installer_info.json: one InstallInfo and nothing after it.
Result<InstallInfo> parse_install_info(std::string_view text);
// Reads and parses `dir`/`file_name`; errors carry "read <full path>" or "parse <file name>".
Result<InstallInfo> read_install_info(const std::filesystem::path& dir, std::string_view file_name);
// installer_info.json of the data directory.
Result<InstallInfo> load_install_info(const std::filesystem::path& data_dir);

}  // namespace darvane
