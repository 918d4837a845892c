#include "removal/directory_removal_win32.h"

#include <thread>

#include "error/unique_handle_win32.h"
#include "removal/directory_walk_win32.h"

namespace darvane {
namespace {

bool is_directory_like(DWORD attributes)
{
    return attributes & FILE_ATTRIBUTE_DIRECTORY;
}

// Deletes one entry: a directory (which must be empty by now) or a directory link with
// RemoveDirectoryW, anything else with DeleteFileW; neither follows a link.
bool remove_entry(const std::filesystem::path& path, DWORD attributes)
{
    if ((attributes & FILE_ATTRIBUTE_READONLY) && !clear_read_only(path)) return false;
    return is_directory_like(attributes) ? RemoveDirectoryW(path.c_str()) != 0 : DeleteFileW(path.c_str()) != 0;
}

// One attempt at removing `path` whole; true when it is gone. Every entry is tried even after a
// failure, so that the next attempt has less left to do.
bool remove_tree(const std::filesystem::path& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return remove_entry(path, attributes);
    if (!is_directory_like(attributes)) return false;  // a file where a directory was expected stays
    bool removed_all = true;
    walk_tree(path, [&](const found_entry& entry) { removed_all &= remove_entry(entry.path, entry.attributes); });
    return removed_all && remove_entry(path, attributes);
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
    const unique_file_handle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                              nullptr));
    if (!file) return false;
    FILE_BASIC_INFO info{};
    if (!GetFileInformationByHandleEx(file.get(), FileBasicInfo, &info, sizeof info)) return false;
    if (!(info.FileAttributes & FILE_ATTRIBUTE_READONLY)) return true;
    info.FileAttributes &= ~FILE_ATTRIBUTE_READONLY;
    if (info.FileAttributes == 0) info.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(file.get(), FileBasicInfo, &info, sizeof info) != 0;
}

void remove_install_dir(const std::filesystem::path& app_dir)
{
    const DWORD attributes = GetFileAttributesW(app_dir.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !is_directory_like(attributes) ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return;
    }
    walk_tree(app_dir, [](const found_entry& entry) {
        if (entry.kind == found_entry_kind::directory) RemoveDirectoryW(entry.path.c_str());
    });
}

void remove_dir_with_retry(const std::filesystem::path& directory)
{
    for (int attempt = 1; attempt <= tree_removal_attempts && path_exists(directory); ++attempt) {
        if (remove_tree(directory)) return;
        std::this_thread::sleep_for(tree_removal_pause);
    }
}

}  // namespace darvane
