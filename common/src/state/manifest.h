// The installed files and features as the installer recorded them in installer_manifest.json.
// The uninstaller uses only the file map's keys (paths relative to the application directory)
// and their number; the other fields are carried for the installer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "error/error.h"

namespace darvane {

enum class FeatureMode { sticky, override };

struct PatchInfo {
    std::string file;
    std::uint64_t size = 0;
};

struct FileEntry {
    std::string hash;
    std::uint64_t size = 0;
    std::optional<PatchInfo> patch;
    std::optional<std::string> feature;  // the feature that installed the file
};

struct Manifest {
    std::string version;
    std::optional<std::string> exe;  // relative to the application directory
    // Keyed by the path relative to the application directory; a key given twice in the file
    // keeps its last entry.
    std::map<std::string, FileEntry> files;
    std::vector<std::string> deleted_files;
    std::uint64_t full_size = 0;
    std::uint64_t total_patch_size = 0;
    std::vector<std::string> features;
    std::vector<std::string> default_features;
    FeatureMode feature_mode = FeatureMode::sticky;

    // Stands in for a manifest that could not be read: no files, nothing else.
    static Manifest empty(std::string version, std::optional<std::string> exe);
};

inline constexpr std::string_view manifest_file_name = "installer_manifest.json";

Result<Manifest> parse_manifest(std::string_view text);
Result<Manifest> read_manifest(const std::filesystem::path& dir, std::string_view file_name);
// installer_manifest.json of the data directory.
Result<Manifest> load_manifest(const std::filesystem::path& data_dir);

}  // namespace darvane
