#pragma once
// Relative names from the state files (manifest keys, plug-in files) that must stay inside the
// folder they are joined to. Windows reads a path in more ways than its separators show, so the
// check is on the text itself, the same in every tree.

#include <optional>
#include <string>
#include <string_view>

namespace darvane {

// True when `relative`, joined to any folder, names something inside that folder. Refused:
//   the empty name, or one with no named component ("\", "./.");
//   a root or a drive ("\x", "/x", "C:x", "C:\x", "\\server\share", "\\?\C:\x");
//   a colon anywhere, so also an alternate data stream ("a.txt:hidden", "dir::$INDEX_ALLOCATION");
//   a ".." component, and any component of dots and blanks alone ("...", ".. "), which Windows
//   trims to ".." or to nothing;
//   a device name as a component, with or without an extension ("NUL", "con.txt", "COM1",
//   "LPT9.log", "CONIN$"), which names the device rather than a file in the folder;
//   control characters, the NUL included, which would end the name early.
bool is_contained_relative_path(std::string_view relative);

// Why an installation folder recorded as `install_dir` cannot be taken apart, or nothing when
// it can: "is empty", "holds a NUL character" (the system would read the path only up to it)
// or "is not an absolute path" (neither a drive letter with a separator, "C:\..." or "C:/...",
// nor a path that begins with two separators: a UNC path or a "\\?\" or "\\.\" path). A
// relative folder would be read from whatever the current folder happens to be.
std::optional<std::string_view> install_dir_refusal(std::string_view install_dir);

// True when `text` holds a NUL character: as a path or a registry name, the system would read
// it only up to there and reach something else than what the text names.
bool holds_nul(std::string_view text);

// `text` for a log line, each NUL character written as "\0".
std::string printable_text(std::string_view text);

}  // namespace darvane
