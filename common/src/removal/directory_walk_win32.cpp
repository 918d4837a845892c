#include "removal/directory_walk_win32.h"

#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace darvane {
namespace {

// Enough for a few hundred entries per call; the listing asks again until it has them all.
constexpr DWORD listing_buffer_size = 64 * 1024;

bool list_through_handle(HANDLE directory, const std::filesystem::path& path, std::vector<found_entry>& entries)
{
    std::vector<std::uint64_t> buffer(listing_buffer_size / sizeof(std::uint64_t));
    FILE_INFO_BY_HANDLE_CLASS kind = FileIdBothDirectoryRestartInfo;
    for (;;) {
        if (!GetFileInformationByHandleEx(directory, kind, buffer.data(), listing_buffer_size))
            return GetLastError() == ERROR_NO_MORE_FILES;
        kind = FileIdBothDirectoryInfo;
        const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
        for (;;) {
            const auto* info = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes);
            const std::wstring_view name(info->FileName, info->FileNameLength / sizeof(wchar_t));
            const found_entry_kind found = classify_entry(name, info->FileAttributes);
            if (found != found_entry_kind::dot) entries.push_back({path / name, info->FileAttributes, found});
            if (info->NextEntryOffset == 0) break;
            bytes += info->NextEntryOffset;
        }
    }
}

}  // namespace

found_entry_kind classify_entry(std::wstring_view name, DWORD attributes)
{
    if (name == L"." || name == L"..") return found_entry_kind::dot;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return found_entry_kind::reparse_point;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return found_entry_kind::directory;
    return found_entry_kind::file;
}

found_entry_kind classify_found_entry(const WIN32_FIND_DATAW& data)
{
    return classify_entry(data.cFileName, data.dwFileAttributes);
}

std::optional<listed_directory> list_directory(const std::filesystem::path& directory)
{
    listed_directory listed;
    listed.handle.reset(CreateFileW(directory.c_str(),
                                    FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES | DELETE |
                                        SYNCHRONIZE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!listed.handle) return std::nullopt;
    // What was opened, not what the path showed a moment ago.
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(listed.handle.get(), FileAttributeTagInfo, &tag, sizeof tag) ||
        !(tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) || (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return std::nullopt;
    }
    if (!list_through_handle(listed.handle.get(), directory, listed.entries)) return std::nullopt;
    return listed;
}

void walk_listed(listed_directory& root_listing, const entry_visitor& visit, const directory_lister& list)
{
    // An explicit stack rather than recursion: a deep tree cannot exhaust the thread's stack.
    struct pending {
        found_entry entry;
        bool listed = false;
        unique_file_handle held;
    };
    std::vector<pending> stack;
    auto push_contents = [&](std::vector<found_entry>& contents) {
        std::for_each(contents.rbegin(), contents.rend(),
                      [&](found_entry& entry) { stack.push_back({std::move(entry)}); });
    };
    push_contents(root_listing.entries);
    while (!stack.empty()) {
        pending& top = stack.back();
        if (top.entry.kind == found_entry_kind::directory && !top.listed) {
            top.listed = true;
            std::optional<listed_directory> contents = list(top.entry.path);
            if (contents) {
                top.held = std::move(contents->handle);
                push_contents(contents->entries);
            }
            continue;
        }
        // Visited, then closed (and so deleted, when the visit asked for it) before the next one.
        const pending entry = std::move(top);
        stack.pop_back();
        visit(entry.entry, entry.held ? entry.held.get() : INVALID_HANDLE_VALUE);
    }
}

void walk_tree(const std::filesystem::path& root, const entry_visitor& visit, const directory_lister& list)
{
    std::optional<listed_directory> listed = list(root);
    if (listed) walk_listed(*listed, visit, list);
}

unique_file_handle open_entry_itself(const std::filesystem::path& path, DWORD access)
{
    return unique_file_handle(CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING,
                                          FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

std::optional<std::wstring> system_path_of(const std::filesystem::path& path)
{
    UNICODE_STRING converted{};
    if (!RtlDosPathNameToNtPathName_U(path.c_str(), &converted, nullptr, nullptr)) return std::nullopt;
    std::wstring text(converted.Buffer, converted.Length / sizeof(wchar_t));
    RtlFreeUnicodeString(&converted);
    return text;
}

namespace {

// NtCreateFile on `name`, relative to `folder` unless it is null; the handle, or none with the
// system's error as the last error.
unique_file_handle open_by_system_name(HANDLE folder, std::wstring_view name, DWORD access, ULONG share,
                                       ULONG options)
{
    // The longest name the system takes, which a path in its own form never exceeds.
    if (name.size() > UNICODE_STRING_MAX_CHARS) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return unique_file_handle();
    }
    UNICODE_STRING text{};
    text.Buffer = const_cast<wchar_t*>(name.data());
    text.Length = text.MaximumLength = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    OBJECT_ATTRIBUTES attributes{};
    InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, folder, nullptr);
    IO_STATUS_BLOCK io{};
    HANDLE opened = INVALID_HANDLE_VALUE;
    const NTSTATUS status =
        NtCreateFile(&opened, access | SYNCHRONIZE, &attributes, &io, nullptr, 0, share, FILE_OPEN,
                     options | FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_FOR_BACKUP_INTENT, nullptr, 0);
    if (!NT_SUCCESS(status)) {
        SetLastError(RtlNtStatusToDosError(status));
        return unique_file_handle();
    }
    return unique_file_handle(opened);
}

}  // namespace

unique_file_handle open_folder_held(std::wstring_view system_path)
{
    return open_by_system_name(nullptr, system_path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               FILE_DIRECTORY_FILE);
}

unique_file_handle open_child_itself(HANDLE folder, std::wstring_view name, DWORD access, ULONG options)
{
    return open_by_system_name(folder, name, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               options | FILE_OPEN_REPARSE_POINT);
}

bool clear_held_read_only(HANDLE held)
{
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(held, FileBasicInfo, &basic, sizeof basic)) return false;
    if (!(basic.FileAttributes & FILE_ATTRIBUTE_READONLY)) return true;
    basic.FileAttributes &= ~FILE_ATTRIBUTE_READONLY;
    // No attribute at all would mean "leave the attributes as they are".
    if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(held, FileBasicInfo, &basic, sizeof basic) != 0;
}

bool delete_held_entry(HANDLE held)
{
    FILE_DISPOSITION_INFO disposition{TRUE};
    if (SetFileInformationByHandle(held, FileDispositionInfo, &disposition, sizeof disposition)) return true;
    // Refused for a read-only entry: once its attribute is cleared it can go.
    if (GetLastError() != ERROR_ACCESS_DENIED || !clear_held_read_only(held)) return false;
    return SetFileInformationByHandle(held, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

}  // namespace darvane
