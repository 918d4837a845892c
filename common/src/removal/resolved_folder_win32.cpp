#include "removal/resolved_folder_win32.h"

#include <string>
#include <vector>

#include "error/system_error_win32.h"
#include "error/unique_handle_win32.h"
#include "removal/path_util.h"

namespace darvane {

Result<std::filesystem::path> final_path_of(HANDLE handle)
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return last_system_error();
        if (length < buffer.size()) {
            buffer.resize(length);
            return std::filesystem::path(buffer);
        }
        buffer.resize(length + 1);
    }
}

std::filesystem::path plain_form(const std::filesystem::path& final_path)
{
    const std::wstring& path = final_path.native();
    const std::wstring_view text = path;
    if (text.starts_with(L"\\\\?\\UNC\\")) return std::filesystem::path(L"\\\\" + path.substr(8));
    if (text.starts_with(L"\\\\?\\") && text.size() >= 7 && text[5] == L':' && text[6] == L'\\' &&
        text.size() - 4 < MAX_PATH)
        return std::filesystem::path(path.substr(4));
    return final_path;
}

std::optional<file_identity> identity_of(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) return std::nullopt;
    return file_identity{info.dwVolumeSerialNumber,
                         (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

std::optional<resolved_folder> resolve_folder(const std::filesystem::path& path)
{
    if (path.empty()) return std::nullopt;
    // No access right is asked for: the folder is only looked at, and so nobody is kept out.
    const unique_file_handle folder(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!folder) return std::nullopt;
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(folder.get(), FileBasicInfo, &basic, sizeof basic) ||
        !(basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return std::nullopt;
    }
    Result<std::filesystem::path> final_path = final_path_of(folder.get());
    std::optional<file_identity> identity = identity_of(folder.get());
    if (!final_path || !identity) return std::nullopt;
    return resolved_folder{std::move(*final_path), *identity};
}

std::optional<std::filesystem::path> resolve_existing_part(const std::filesystem::path& path)
{
    std::vector<std::filesystem::path> missing;
    std::filesystem::path existing = path;
    for (;;) {
        if (std::optional<resolved_folder> folder = resolve_folder(existing)) {
            std::filesystem::path resolved = std::move(folder->path);
            for (auto part = missing.rbegin(); part != missing.rend(); ++part) {
                if (*part == L"..") return std::nullopt;
                if (*part != L".") resolved /= *part;
            }
            return resolved;
        }
        const std::filesystem::path parent = existing.parent_path();
        if (parent.empty() || parent == existing) return std::nullopt;
        if (!existing.filename().empty()) missing.push_back(existing.filename());
        existing = parent;
    }
}

bool folder_is_within(const std::filesystem::path& inner, const std::filesystem::path& outer)
{
    return path_starts_with(inner, outer);
}

}  // namespace darvane
