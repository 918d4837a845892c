#pragma once
// Removal of directories at the end of an uninstall: the empty directories left below the
// application directory, and whole trees (application and data directories) with retries. Links
// and junctions met on the way are removed themselves, never what they point to.

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "removal/resolved_folder_win32.h"

namespace darvane {

// How often a tree removal is tried, and the pause after each failed attempt: about 5 seconds
// for a file that another process still holds open.
inline constexpr int tree_removal_attempts = 50;
inline constexpr std::chrono::milliseconds tree_removal_pause{100};

// Removes every empty directory below `app_dir`, deepest first, and keeps `app_dir` itself; a
// directory that still holds something stays, and so do links. Errors are ignored. Nothing is
// done when `app_dir` is itself a link. Each directory is held by the walk while it is checked
// and removed (see directory_walk_win32.h).
void remove_install_dir(const std::filesystem::path& app_dir);

// Removes `directory` with everything in it, trying again after a pause while it still exists,
// up to tree_removal_attempts times; what cannot be removed stays, without a report. When
// `directory` is a link, only the link goes. With `expected`, nothing is removed unless the
// directory opened is still the one of that identity (the folder that was checked), and a
// WARN line says so.
void remove_dir_with_retry(const std::filesystem::path& directory,
                           const std::optional<file_identity>& expected = std::nullopt);

// Clears the read-only attribute of `path` (the link itself when it is one); true when the
// attribute is now clear. A read-only file or directory cannot be deleted until then.
bool clear_read_only(const std::filesystem::path& path);

}  // namespace darvane
