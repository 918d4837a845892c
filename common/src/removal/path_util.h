// Path and text helpers of the removal steps and the product lock: Windows path comparison (by
// components, case folded), joining for display, the shortcut file of a shortcut entry, and the
// BLAKE3 digest as text. Windows path syntax is parsed by hand, so these behave the same in the
// native tree.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace darvane {

struct ShortcutEntry;

// The components of a path, lower-cased: the drive or prefix ("c:", "\\server\share") and the
// named components; the root separator, "." and ".." are dropped (".." is not resolved).
std::vector<std::string> normalize_path(const std::filesystem::path& path);

// True when the prefix has at least one component and the path's components begin with all of
// them: C:\App\bin starts with c:\app, C:\App2 does not start with C:\App.
bool path_starts_with(const std::filesystem::path& path, const std::filesystem::path& prefix);

// `directory` joined with `relative` the way Windows joins paths (an absolute `relative`
// replaces the directory), as text with every "/" turned into "\".
std::string joined_path_text(const std::filesystem::path& directory, const std::filesystem::path& relative);

// The shortcut file of an entry: its `dir` joined with `name` followed by ".lnk".
std::filesystem::path shortcut_path(const ShortcutEntry& entry);

// The standard unkeyed BLAKE3 digest (32 bytes) as 64 lowercase hexadecimal digits.
std::string blake3_hex(std::span<const std::uint8_t> bytes);
std::string blake3_hex(std::string_view bytes);

}  // namespace darvane
