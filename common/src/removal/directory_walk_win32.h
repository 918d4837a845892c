#pragma once
// Walk of a directory tree that never follows a link: an entry that is a reparse point (a
// symbolic link, a junction, a mount point) is reported as such and never entered, so what it
// points to is never listed, let alone removed. std::filesystem cannot serve here: on this
// toolchain it reports a directory link as a plain directory.

#include <windows.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace darvane {

// What the walk makes of one entry that a directory listing found.
enum class found_entry_kind {
    dot,            // "." or "..": skipped
    file,           // visited
    directory,      // entered, then visited after its contents
    reparse_point,  // a link, junction or other reparse point: visited, never entered
};

found_entry_kind classify_found_entry(const WIN32_FIND_DATAW& data);

struct found_entry {
    std::filesystem::path path;
    DWORD attributes = 0;
    found_entry_kind kind = found_entry_kind::file;
};

// The entries of one directory, in the order the system lists them, without "." and "..";
// empty when the directory cannot be listed.
std::vector<found_entry> list_directory(const std::filesystem::path& directory);

using directory_lister = std::function<std::vector<found_entry>(const std::filesystem::path&)>;
using entry_visitor = std::function<void(const found_entry&)>;

// Visits every entry below `root` (not `root` itself), each directory's contents before the
// directory; enters only entries of kind `directory`. A directory that cannot be listed is
// visited as if empty. `list` is the listing to walk with (list_directory unless a test says
// otherwise).
void walk_tree(const std::filesystem::path& root, const entry_visitor& visit,
               const directory_lister& list = list_directory);

}  // namespace darvane
