#include "removal/directory_walk_win32.h"

#include <winternl.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>

extern "C" NTSTATUS NTAPI NtQueryDirectoryFile(HANDLE, HANDLE, PIO_APC_ROUTINE, PVOID, PIO_STATUS_BLOCK, PVOID, ULONG,
                                               FILE_INFORMATION_CLASS, BOOLEAN, PUNICODE_STRING, BOOLEAN);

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

std::optional<std::wstring> relative_system_path_of(const std::filesystem::path& relative)
{
    if (relative.has_root_name() || relative.has_root_directory()) return std::nullopt;
    // Read after a folder of the system's own whose form is known, then taken from behind it.
    constexpr std::wstring_view folder = L"C:\\";
    constexpr std::wstring_view read_as = L"\\??\\C:\\";
    const std::optional<std::wstring> whole = system_path_of(std::wstring(folder) + relative.native());
    if (!whole || !whole->starts_with(read_as)) return std::nullopt;
    // ".." parts would stop at that folder's drive, but climb out of a folder of any other depth.
    if (std::any_of(relative.begin(), relative.end(), [](const std::filesystem::path& part) { return part == L".."; }))
        return std::nullopt;
    return whole->substr(read_as.size());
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
    return open_by_system_name(nullptr, system_path, held_folder_access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               FILE_DIRECTORY_FILE);
}

namespace {

// The attributes under which the folder `folder` is open on lists `name`; nothing when it does
// not list it. Asked through a handle of its own, since a listing handle keeps the first name
// it was asked for.
std::optional<ULONG> listed_attributes(HANDLE folder, std::wstring_view name)
{
    const unique_file_handle listing = open_by_system_name(folder, L"", FILE_LIST_DIRECTORY,
                                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                           FILE_DIRECTORY_FILE);
    if (!listing || name.size() > UNICODE_STRING_MAX_CHARS) return std::nullopt;
    UNICODE_STRING pattern{};
    pattern.Buffer = const_cast<wchar_t*>(name.data());
    pattern.Length = pattern.MaximumLength = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    std::vector<std::uint64_t> buffer((sizeof(FILE_DIRECTORY_INFORMATION) + name.size() * sizeof(wchar_t)) /
                                          sizeof(std::uint64_t) + 64);
    IO_STATUS_BLOCK io{};
    const NTSTATUS status = NtQueryDirectoryFile(listing.get(), nullptr, nullptr, nullptr, &io, buffer.data(),
                                                 static_cast<ULONG>(buffer.size() * sizeof(std::uint64_t)),
                                                 FileDirectoryInformation, TRUE, &pattern, TRUE);
    if (!NT_SUCCESS(status)) return std::nullopt;
    return reinterpret_cast<const FILE_DIRECTORY_INFORMATION*>(buffer.data())->FileAttributes;
}

bool is_plain_folder(ULONG attributes)
{
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace

unique_file_handle open_child_folder_held(HANDLE folder, std::wstring_view name)
{
    unique_file_handle child = open_by_system_name(folder, name, held_folder_access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                   FILE_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT);
    if (!child) return child;
    // Held now, so the name can no longer be given to something else: what the folder lists
    // under it is what was opened. Some systems open what a link points to even when asked for
    // the link itself, but list it as the link it is.
    FILE_ATTRIBUTE_TAG_INFO tag{};
    const std::optional<ULONG> listed = listed_attributes(folder, name);
    if (!GetFileInformationByHandleEx(child.get(), FileAttributeTagInfo, &tag, sizeof tag) || !listed) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return unique_file_handle();
    }
    if (!is_plain_folder(tag.FileAttributes) || !is_plain_folder(*listed)) {
        SetLastError(error_link_on_the_way);
        return unique_file_handle();
    }
    return child;
}

unique_file_handle open_child_itself(HANDLE folder, std::wstring_view name, DWORD access, ULONG options)
{
    return open_by_system_name(folder, name, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               options | FILE_OPEN_REPARSE_POINT);
}

bool is_held_folder(HANDLE held)
{
    FILE_ATTRIBUTE_TAG_INFO tag{};
    return GetFileInformationByHandleEx(held, FileAttributeTagInfo, &tag, sizeof tag) &&
           (tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {

bool set_held_attributes(HANDLE held, FILE_BASIC_INFO basic, DWORD attributes)
{
    // No attribute at all would mean "leave the attributes as they are".
    basic.FileAttributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
    return SetFileInformationByHandle(held, FileBasicInfo, &basic, sizeof basic) != 0;
}

// What `held` is open on, as it was, once its read-only attribute is clear (it may not have had
// it); nothing when its attributes could not be read or changed.
std::optional<FILE_BASIC_INFO> read_only_cleared(HANDLE held)
{
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(held, FileBasicInfo, &basic, sizeof basic)) return std::nullopt;
    if ((basic.FileAttributes & FILE_ATTRIBUTE_READONLY) &&
        !set_held_attributes(held, basic, basic.FileAttributes & ~FILE_ATTRIBUTE_READONLY))
        return std::nullopt;
    return basic;
}

}  // namespace

bool clear_held_read_only(HANDLE held) { return read_only_cleared(held).has_value(); }

namespace {

// The disposition that removes the name at once (Windows 10 1607 and later on NTFS; the
// read-only attribute is passed over from 1809 on). The headers of this toolchain target an
// earlier Windows, hence its own definitions.
constexpr auto file_disposition_info_ex = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
constexpr DWORD disposition_delete = 0x1;
constexpr DWORD disposition_posix_semantics = 0x2;
constexpr DWORD disposition_ignore_read_only = 0x10;
struct disposition_info_ex {
    DWORD flags;
};

std::atomic<set_file_information_call> disposition_call{SetFileInformationByHandle};
std::atomic<bool> posix_refused{false};

// The answers of a system that does not know the disposition or its flags, or of a file system
// that cannot give it; any other failure is the entry's own (in use, not empty).
bool is_refusal(DWORD code)
{
    return code == ERROR_INVALID_PARAMETER || code == ERROR_INVALID_FUNCTION || code == ERROR_NOT_SUPPORTED ||
           code == ERROR_CALL_NOT_IMPLEMENTED;
}

bool set_classic_disposition(HANDLE held)
{
    FILE_DISPOSITION_INFO disposition{TRUE};
    return disposition_call.load()(held, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

}  // namespace

bool delete_held_entry(HANDLE held)
{
    if (!posix_refused.load()) {
        disposition_info_ex disposition{disposition_delete | disposition_posix_semantics | disposition_ignore_read_only};
        if (disposition_call.load()(held, file_disposition_info_ex, &disposition, sizeof disposition)) return true;
        const DWORD code = GetLastError();
        if (!is_refusal(code)) return false;
        posix_refused = true;
    }
    if (set_classic_disposition(held)) return true;
    // Refused for a read-only entry: once its attribute is cleared it can go.
    if (GetLastError() != ERROR_ACCESS_DENIED) return false;
    const std::optional<FILE_BASIC_INFO> before = read_only_cleared(held);
    if (!before || !(before->FileAttributes & FILE_ATTRIBUTE_READONLY)) return false;
    if (set_classic_disposition(held)) return true;
    // Still refused (in use, a folder that is not empty): it stays as it was, read-only.
    const DWORD code = GetLastError();
    set_held_attributes(held, *before, before->FileAttributes);
    SetLastError(code);
    return false;
}

bool posix_deletion_taken()
{
    return !posix_refused.load();
}

scoped_disposition_call::scoped_disposition_call(set_file_information_call call)
    : previous_(disposition_call.exchange(call))
{
    posix_refused = false;
}

scoped_disposition_call::~scoped_disposition_call()
{
    disposition_call = previous_;
    posix_refused = false;
}

}  // namespace darvane
