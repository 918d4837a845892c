#pragma once
// Folders as the system resolves them. A path text can name one folder in many ways (trailing
// dots and blanks, "\\?\" and "\\.\" prefixes, forward slashes, "." and "..", short names,
// letter case, links and junctions on the way), so every decision about a folder is taken on
// the folder the system opens for it: its final path and its identity on its volume.

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "error/error.h"

namespace darvane {

// A file or folder told apart from every other one on the machine: its volume's serial number
// and its index on that volume.
struct file_identity {
    DWORD volume_serial = 0;
    std::uint64_t file_index = 0;

    bool operator==(const file_identity&) const = default;
};

struct resolved_folder {
    // The final path of the folder, "\\?\C:\..." or "\\?\UNC\server\share\...", with every
    // link on the way resolved.
    std::filesystem::path path;
    file_identity identity;
};

// The final path of what `handle` is open on, "\\?\C:\..." or "\\?\UNC\server\share\...",
// with every link on the way resolved.
Result<std::filesystem::path> final_path_of(HANDLE handle);

// A final path without its "\\?\" prefix where a plain path says the same ("\\?\C:\..." shorter
// than MAX_PATH, "\\?\UNC\server\..."), so that names joined to it are read the way Windows reads
// a plain path (separators, "." parts, trailing dots and blanks of the last name).
std::filesystem::path plain_form(const std::filesystem::path& final_path);

// The identity of what `handle` is open on; nothing when the system cannot tell.
std::optional<file_identity> identity_of(HANDLE handle);

// The folder `path` names, opened the way the system opens it (links followed); nothing when
// it does not exist or is not a folder.
std::optional<resolved_folder> resolve_folder(const std::filesystem::path& path);

// `path` resolved as far as it exists: its nearest existing folder resolved, followed by the
// components that do not exist (yet or any more), which hold no link since they are not there.
// Nothing when no part of it exists or it has a ".." component after the existing part.
std::optional<std::filesystem::path> resolve_existing_part(const std::filesystem::path& path);

// True when the folder at `inner` is `outer` or lies below it: compared on final paths, by
// components, letter case folded.
bool folder_is_within(const std::filesystem::path& inner, const std::filesystem::path& outer);

}  // namespace darvane
