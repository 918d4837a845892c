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

// The path the system opens for `relative` when it follows a folder, in the same form: its
// separators, "." parts and the dots and blanks that end its last name dealt with as they are
// in a whole path, so that a relative name reads the same after a folder of any length (a
// "\\?\" folder is joined as it is). Nothing when it is no relative path below the folder
// (it has a drive, a root or ".." parts).
std::optional<std::wstring> relative_system_path_of(const std::filesystem::path& relative);

// The access a held folder is opened with. The system checks the sharing of an open only for
// the access rights that it applies to (data, execute, delete), so the folder is asked for its
// traversal: without it nobody would be kept from renaming it.
inline constexpr DWORD held_folder_access = FILE_TRAVERSE | FILE_READ_ATTRIBUTES;

// Opens the folder at `system_path` (the system's form of a path; links on the way and the
// folder's own link followed) to open what it holds by name, without delete sharing: while it
// is held it can be neither renamed nor replaced, so a name in it leads where it led when the
// folder was checked. No handle when it cannot be opened or is no folder; GetLastError says why.
unique_file_handle open_folder_held(std::wstring_view system_path);

// Opens `name`, a single name in the folder `folder` is open on, as a folder held the same way,
// when it is a plain folder there: not a link, a junction or any other reparse point, as the
// folder's listing and the opened folder itself tell. No handle otherwise; GetLastError says
// why, error_link_on_the_way for a link.
unique_file_handle open_child_folder_held(HANDLE folder, std::wstring_view name);
inline constexpr DWORD error_link_on_the_way = 4395;  // ERROR_REPARSE_POINT_ENCOUNTERED

// Opens `name`, a single name in the folder `folder` is open on, itself (a link there is opened
// as the link, never followed), sharing it fully, with `options` added to the system's create
// options (FILE_DELETE_ON_CLOSE, FILE_NON_DIRECTORY_FILE); no handle when it cannot be opened,
// GetLastError says why.
unique_file_handle open_child_itself(HANDLE folder, std::wstring_view name, DWORD access, ULONG options = 0);

// True when what `held` is open on is a folder or a link to one (FILE_ATTRIBUTE_DIRECTORY),
// which the removal of a file leaves alone, as DeleteFileW does.
bool is_held_folder(HANDLE held);

// Clears the read-only attribute of what `held` is open on (with FILE_WRITE_ATTRIBUTES); true
// when the attribute is now clear.
bool clear_held_read_only(HANDLE held);

// Asks for the deletion of the file, link or directory `held` is open on (with DELETE access,
// and FILE_READ_ATTRIBUTES and FILE_WRITE_ATTRIBUTES for a read-only one). The POSIX-style
// disposition is asked first: it takes the name away at once, even while a scanner or an indexer
// still holds the file, so that the folder can go right after. Where the system refuses it (before
// Windows 10 1607, file systems other than NTFS, Wine) the classic disposition is asked, for the
// rest of the process: the entry goes when the last handle on it is closed, a directory only when
// it is empty by then; a read-only entry loses that attribute for it, and gets it back when the
// deletion is refused all the same.
bool delete_held_entry(HANDLE held);

// True until the system has refused the POSIX-style disposition in this process.
bool posix_deletion_taken();

// The call that sets a disposition, SetFileInformationByHandle unless a test says otherwise.
using set_file_information_call = BOOL(WINAPI*)(HANDLE, FILE_INFO_BY_HANDLE_CLASS, LPVOID, DWORD);

// For tests: while it lives, deletions set their disposition through `call`, and the process
// starts again from not knowing whether the system takes the POSIX-style one (also once it ends).
class scoped_disposition_call {
public:
    explicit scoped_disposition_call(set_file_information_call call);
    ~scoped_disposition_call();
    scoped_disposition_call(const scoped_disposition_call&) = delete;
    scoped_disposition_call& operator=(const scoped_disposition_call&) = delete;

private:
    set_file_information_call previous_;
};

}  // namespace darvane
