#include "removal/file_copy_win32.h"

#include <windows.h>

#include <thread>

#include "error/system_error_win32.h"
#include "error/utf.h"

namespace darvane {
namespace {

bool is_folder(const std::filesystem::path& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Creates `folder` and each of its missing ancestors; a file where a folder should be is an
// error.
Result<void> create_folder_chain(const std::filesystem::path& folder)
{
    if (is_folder(folder)) return {};
    if (const std::filesystem::path parent = folder.parent_path(); !parent.empty() && parent != folder) {
        if (Result<void> created = create_folder_chain(parent); !created) return created;
    }
    if (CreateDirectoryW(folder.c_str(), nullptr)) return {};
    const DWORD code = GetLastError();
    if (code == ERROR_ALREADY_EXISTS && is_folder(folder)) return {};  // made meanwhile by another
    return system_error(code);
}

}  // namespace

Result<void> copy_with_retries(const std::filesystem::path& source, const std::filesystem::path& destination,
                               ExistingDestination existing)
{
    const BOOL fail_if_exists = existing == ExistingDestination::keep;
    if (const std::filesystem::path folder = destination.parent_path(); !folder.empty()) {
        if (Result<void> created = create_folder_chain(folder); !created) return created;
    }
    DWORD last_error = ERROR_SUCCESS;
    for (int attempt = 1; attempt <= copy_attempts; ++attempt) {
        if (CopyFileW(source.c_str(), destination.c_str(), fail_if_exists)) return {};
        last_error = GetLastError();
        std::this_thread::sleep_for(copy_pause);
    }
    return system_error(last_error)
        .context("could not copy " + path_to_utf8(source) + " -> " + path_to_utf8(destination) + " after " +
                 std::to_string(copy_attempts) + " attempts");
}

}  // namespace darvane
