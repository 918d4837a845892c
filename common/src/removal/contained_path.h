#pragma once
// Relative names from the state files (manifest keys, plug-in files) that must stay inside the
// folder they are joined to. Windows reads a path in more ways than its separators show, so the
// check is on the text itself, the same in every tree.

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

}  // namespace darvane
