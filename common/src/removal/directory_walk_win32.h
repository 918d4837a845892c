#pragma once
// Walk of a directory tree that holds what it checked. Each directory is opened on itself (never
// through a link), checked through that handle to be a plain directory, listed through the
// handle, and kept open without delete sharing until the walk has visited it: meanwhile it can
// neither be renamed nor replaced by a link, so the names below it still lead where they led
// when it was checked. An entry that is a reparse point (a symbolic link, a junction, a mount
// point) is reported as such and never entered, so what it points to is never listed, let alone
// removed. std::filesystem cannot serve here: on this toolchain it reports a directory link as
// a plain directory.

#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "error/unique_handle_win32.h"

namespace darvane {

// What the walk makes of one entry that a directory listing found.
enum class found_entry_kind {
    dot,            // "." or "..": skipped
    file,           // visited
    directory,      // entered, then visited after its contents
    reparse_point,  // a link, junction or other reparse point: visited, never entered
};

found_entry_kind classify_entry(std::wstring_view name, DWORD attributes);
found_entry_kind classify_found_entry(const WIN32_FIND_DATAW& data);

struct found_entry {
    std::filesystem::path path;
    DWORD attributes = 0;
    found_entry_kind kind = found_entry_kind::file;
};

// A directory held open for the walk, with what its listing found.
struct listed_directory {
    unique_file_handle handle;  // open with delete access and without delete sharing
    std::vector<found_entry> entries;
};

// Opens `directory` itself (a link is not followed) with delete access and without delete
// sharing, checks through the handle that it is a plain directory and lists it through the
// handle, in the order the system lists, without "." and "..". Nothing when it cannot be
// opened, is not a directory or is a reparse point.
std::optional<listed_directory> list_directory(const std::filesystem::path& directory);

using directory_lister = std::function<std::optional<listed_directory>(const std::filesystem::path&)>;
// `held` is the directory's open handle for an entry of kind `directory` that was listed,
// INVALID_HANDLE_VALUE otherwise; it is closed right after the visit.
using entry_visitor = std::function<void(const found_entry&, HANDLE held)>;

// Visits every entry below the directory whose listing the caller holds (not that directory), each
// directory's contents before the directory; enters only entries of kind `directory`. A
// directory that cannot be listed is visited as if empty, without a handle. `list` is the
// listing to walk with (list_directory unless a test says otherwise).
void walk_listed(listed_directory& root_listing, const entry_visitor& visit, const directory_lister& list = list_directory);

// The same from `root`, listed with `list` first; nothing is visited when it cannot be listed.
void walk_tree(const std::filesystem::path& root, const entry_visitor& visit,
               const directory_lister& list = list_directory);

// Opens the file, link or directory `path` names itself (a link there is opened as the link,
// never followed), sharing it fully; no handle when it cannot be opened, GetLastError says why.
unique_file_handle open_entry_itself(const std::filesystem::path& path, DWORD access);

// The path the system opens for `path`, in its own form ("\??\C:\..."): made absolute, its
// separators, "." parts and the dots and blanks that end its last name dealt with as every
// Win32 call that takes a path deals with them. Nothing when it is no path at all.
std::optional<std::wstring> system_path_of(const std::filesystem::path& path);

// Opens the folder at `system_path` (the system's form of a path; links on the way and the
// folder's own link followed) to open what it holds by name, without delete sharing: while it
// is held it can be neither renamed nor replaced, so a name in it leads where it led when the
// folder was checked. No handle when it cannot be opened or is no folder; GetLastError says why.
unique_file_handle open_folder_held(std::wstring_view system_path);

// Opens `name`, a single name in the folder `folder` is open on, itself (a link there is opened
// as the link, never followed), sharing it fully, with `options` added to the system's create
// options (FILE_DELETE_ON_CLOSE, FILE_NON_DIRECTORY_FILE); no handle when it cannot be opened,
// GetLastError says why.
unique_file_handle open_child_itself(HANDLE folder, std::wstring_view name, DWORD access, ULONG options = 0);

// Clears the read-only attribute of what `held` is open on (with FILE_WRITE_ATTRIBUTES); true
// when the attribute is now clear.
bool clear_held_read_only(HANDLE held);

// Asks for the deletion of the file, link or directory `held` is open on (with DELETE access,
// and FILE_READ_ATTRIBUTES and FILE_WRITE_ATTRIBUTES for a read-only one, whose attribute is
// cleared when it refuses); it goes when the last handle on it is closed, a directory only when
// it is empty by then.
bool delete_held_entry(HANDLE held);

}  // namespace darvane
