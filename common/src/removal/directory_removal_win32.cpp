#include "removal/directory_removal_win32.h"

#include <thread>

#include "error/unique_handle_win32.h"
#include "log/logger.h"
#include "error/utf.h"
#include "removal/directory_walk_win32.h"

namespace darvane {
namespace {

bool is_directory_like(DWORD attributes)
{
    return attributes & FILE_ATTRIBUTE_DIRECTORY;
}

// Deletes one entry by its path inside a directory the walk holds: a file, a link (the link
// itself, never what it points to) or a directory that could not be held (it must be empty).
bool remove_entry(const std::filesystem::path& path, DWORD attributes)
{
    if ((attributes & FILE_ATTRIBUTE_READONLY) && !clear_read_only(path)) return false;
    return is_directory_like(attributes) ? RemoveDirectoryW(path.c_str()) != 0 : DeleteFileW(path.c_str()) != 0;
}

bool remove_walked_entry(const found_entry& entry, HANDLE held)
{
    if (held != INVALID_HANDLE_VALUE) return delete_held_entry(held);
    return remove_entry(entry.path, entry.attributes);
}

// One attempt at removing `path` whole; true when it is gone or must not be touched. Every
// entry is tried even after a failure, so that the next attempt has less left to do.
bool remove_tree(const std::filesystem::path& path, const std::optional<file_identity>& expected)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return remove_entry(path, attributes);
    if (!is_directory_like(attributes)) return false;  // a file where a directory was expected stays
    std::optional<listed_directory> root = list_directory(path);
    if (!root) return false;
    if (expected && identity_of(root->handle.get()) != expected) {
        log_warn("not removed: " + path_to_utf8(path) + " is no longer the folder that was checked");
        return true;
    }
    bool removed_all = true;
    walk_listed(*root, [&](const found_entry& entry, HANDLE held) {
        removed_all &= remove_walked_entry(entry, held);
    });
    return delete_held_entry(root->handle.get()) && removed_all;
}

bool path_exists(const std::filesystem::path& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool clear_read_only(const std::filesystem::path& path)
{
    // Through a handle opened on the entry itself: SetFileAttributesW would follow a link and
    // change its target.
    const unique_file_handle file = open_entry_itself(path, FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES);
    return file && clear_held_read_only(file.get());
}

void remove_install_dir(const std::filesystem::path& app_dir)
{
    // The root itself is held and kept; a root that is a link is not listed at all.
    std::optional<listed_directory> root = list_directory(app_dir);
    if (!root) return;
    walk_listed(*root, [](const found_entry& entry, HANDLE held) {
        // Only an empty directory can go; what still holds something stays.
        if (entry.kind == found_entry_kind::directory && held != INVALID_HANDLE_VALUE) delete_held_entry(held);
    });
}

void remove_dir_with_retry(const std::filesystem::path& directory, const std::optional<file_identity>& expected)
{
    for (int attempt = 1; attempt <= tree_removal_attempts && path_exists(directory); ++attempt) {
        if (remove_tree(directory, expected)) return;
        std::this_thread::sleep_for(tree_removal_pause);
    }
}

}  // namespace darvane
