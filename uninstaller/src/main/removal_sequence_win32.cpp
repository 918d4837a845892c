#include "main/removal_sequence_win32.h"

#include <windows.h>
// after windows.h, which they need
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <thread>
#include <vector>

#include "error/system_error_win32.h"
#include "error/utf.h"
#include "log/logger.h"
#include "main/platform.h"
#include "plugin/plugin_host_parent_win32.h"
#include "plugin/plugin_context_json.h"
#include "process/exe_path_win32.h"
#include "removal/associations_win32.h"
#include "removal/contained_path.h"
#include "removal/directory_removal_win32.h"
#include "removal/directory_walk_win32.h"
#include "removal/path_util.h"
#include "removal/registry_win32.h"
#include "removal/resolved_folder_win32.h"

namespace darvane {
namespace {

constexpr std::string_view uninstall_keys = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// The folders that are never removed as an application folder, nor any folder that holds one:
// by their environment variables and as the system knows them.
constexpr std::array<const wchar_t*, 10> well_known_variables{
    L"USERPROFILE", L"LOCALAPPDATA", L"APPDATA",    L"PROGRAMDATA", L"PROGRAMFILES",
    L"PROGRAMFILES(X86)", L"PROGRAMW6432", L"SYSTEMROOT", L"PUBLIC", L"TEMP"};

const std::array<const KNOWNFOLDERID*, 15> well_known_folders{
    &FOLDERID_Profile,      &FOLDERID_UserProfiles,    &FOLDERID_Public,         &FOLDERID_Windows,
    &FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86, &FOLDERID_ProgramData,    &FOLDERID_LocalAppData,
    &FOLDERID_RoamingAppData, &FOLDERID_Desktop,       &FOLDERID_Documents,      &FOLDERID_Downloads,
    &FOLDERID_Pictures,     &FOLDERID_Music,           &FOLDERID_Videos};

std::optional<std::filesystem::path> environment_folder(const wchar_t* name)
{
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return std::nullopt;
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), size));
    if (value.empty()) return std::nullopt;
    return std::filesystem::path(value);
}

std::optional<std::filesystem::path> known_folder(const KNOWNFOLDERID& id)
{
    wchar_t* path = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path);
    std::optional<std::filesystem::path> folder;
    if (SUCCEEDED(result) && path != nullptr && *path != L'\0') folder = std::filesystem::path(path);
    CoTaskMemFree(path);
    return folder;
}

// The well-known folders that exist, resolved.
std::vector<resolved_folder> protected_folders()
{
    std::vector<resolved_folder> folders;
    auto add = [&](const std::optional<std::filesystem::path>& path) {
        if (!path) return;
        if (std::optional<resolved_folder> folder = resolve_folder(*path)) folders.push_back(std::move(*folder));
    };
    for (const wchar_t* variable : well_known_variables) add(environment_folder(variable));
    for (const KNOWNFOLDERID* id : well_known_folders) add(known_folder(*id));
    return folders;
}

// The system's own folder, resolved: nothing in it is ever removed.
std::vector<resolved_folder> system_folders()
{
    std::vector<resolved_folder> folders;
    for (const std::optional<std::filesystem::path>& path : {environment_folder(L"SYSTEMROOT"), known_folder(FOLDERID_Windows)}) {
        if (!path) continue;
        if (std::optional<resolved_folder> folder = resolve_folder(*path)) folders.push_back(std::move(*folder));
    }
    return folders;
}

bool has_parent_component(const std::filesystem::path& path)
{
    return std::any_of(path.begin(), path.end(), [](const std::filesystem::path& part) { return part == L".."; });
}

bool is_not_found(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

// A folder that is not there, or is a file, holds nothing.
bool is_no_folder(DWORD code) { return is_not_found(code) || code == ERROR_DIRECTORY; }

// A path in the system's form ("\??\C:\...", "\??\UNC\server\...") as a Win32 path: plain where
// that says the same, whatever its length (for the log), or verbatim ("\\?\").
std::filesystem::path win32_form(std::wstring_view system_path, bool plain)
{
    constexpr std::wstring_view prefix = L"\\??\\";
    if (!system_path.starts_with(prefix)) return std::filesystem::path(system_path);
    const std::wstring_view rest = system_path.substr(prefix.size());
    if (!plain) return std::filesystem::path(L"\\\\?\\" + std::wstring(rest));
    if (rest.starts_with(L"UNC\\")) return std::filesystem::path(L"\\" + std::wstring(rest.substr(3)));
    return std::filesystem::path(rest);
}

// A folder's path in the system's form without the separators that may end it, so that the
// names below it are joined to it and found under it alike.
std::wstring without_final_separators(std::wstring path)
{
    while (path.ends_with(L'\\')) path.pop_back();
    return path;
}

// Deletes the file `name` in the folder `folder` is open on through a handle opened on it
// itself; nothing when it is still there and may go at a later attempt. Where the POSIX-style
// deletion is taken the file is opened for it; elsewhere it is opened to be deleted as that
// handle closes, as DeleteFileW does. A read-only file that this refuses goes through a second
// handle that can clear the attribute; a folder or a link to one is left to the folder removal.
std::optional<RemovalOutcome> delete_child(HANDLE folder, std::wstring_view name)
{
    if (posix_deletion_taken()) {
        const unique_file_handle file = open_child_itself(folder, name, DELETE, FILE_NON_DIRECTORY_FILE);
        if (file && delete_held_entry(file.get())) return RemovalOutcome::Removed;
    } else if (open_child_itself(folder, name, DELETE, FILE_DELETE_ON_CLOSE | FILE_NON_DIRECTORY_FILE)) {
        return RemovalOutcome::Removed;
    }
    if (is_not_found(GetLastError())) return RemovalOutcome::Gone;
    const unique_file_handle file =
        open_child_itself(folder, name, DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES);
    if (!file) return is_not_found(GetLastError()) ? std::optional(RemovalOutcome::Gone) : std::nullopt;
    if (is_held_folder(file.get())) return RemovalOutcome::NotAFile;
    if (delete_held_entry(file.get())) return RemovalOutcome::Removed;
    return std::nullopt;
}

}  // namespace

void remove_manifest_files(const Manifest& manifest, const std::filesystem::path& app_dir,
                           const std::function<void(std::string_view)>& event, const final_path_reader& final_path)
{
    // What each key opens is compared with the folder as the system resolves it; a folder that
    // is not there holds nothing to remove, but one that is there and cannot be opened is not
    // taken as empty.
    const std::optional<std::wstring> root_path = system_path_of(app_dir);
    unique_file_handle root = root_path ? open_folder_held(*root_path) : unique_file_handle();
    const DWORD open_error = root ? ERROR_SUCCESS : root_path ? GetLastError() : ERROR_INVALID_NAME;
    std::optional<bounded_removal> removal;
    if (root) {
        // Keys are joined to the folder as resolved: Windows trims trailing dots and blanks from
        // a path's last name only, so "C:\App " names the folder C:\App but "C:\App \a.txt" does not.
        if (Result<std::filesystem::path> folder = final_path(root.get()))
            removal.emplace(removal_bounds{std::move(*folder), final_path});
        else
            removal.emplace(std::move(root), *root_path);
    }
    for (const auto& [key, entry] : manifest.files) {
        event(key);
        // A key is only ever a name inside the app directory; anything that could lead out
        // of it is left alone.
        if (!is_contained_relative_path(key)) {
            log_warn("not removed (outside the application directory): " + key);
            continue;
        }
        if (removal) {
            removal->remove_relative_logged(utf8_to_path(key));
        } else if (!is_no_folder(open_error)) {
            log_warn("not removed (the application directory cannot be opened): " +
                     path_to_utf8(app_dir / utf8_to_path(key)) + ": " + system_error_text(open_error));
        }
    }
}

bounded_removal::bounded_removal(removal_bounds within)
    : within_(std::move(within)),
      root_path_(without_final_separators(system_path_of(within_.folder).value_or(std::wstring())))
{
}

bounded_removal::bounded_removal(unique_file_handle root, std::wstring root_path)
    : root_(std::move(root)), root_path_(without_final_separators(std::move(root_path)))
{
}

std::filesystem::path bounded_removal::shown_path(const std::filesystem::path& relative) const
{
    return win32_form(root_path_, true) / relative;
}

HANDLE bounded_removal::handle_of(const held_folder& folder) const
{
    return folder.path.empty() ? root_.get() : folder.path.back().get();
}

bounded_removal::held_folder* bounded_removal::hold(std::wstring_view system_path)
{
    if (held_ && held_->system_path == system_path) return &*held_;
    held_.reset();
    held_folder folder{std::wstring(system_path), {}, Result<std::filesystem::path>(std::filesystem::path())};
    if (!root_) {
        unique_file_handle handle = open_folder_held(system_path);
        if (!handle) return nullptr;
        folder.final_path = within_.final_path(handle.get());
        folder.path.push_back(std::move(handle));
    } else {
        // Down from the held bounds, one plain folder after the other; what is not below them
        // cannot be reached so.
        if (!system_path.starts_with(root_path_) ||
            (system_path.size() > root_path_.size() && system_path[root_path_.size()] != L'\\')) {
            SetLastError(error_link_on_the_way);
            return nullptr;
        }
        std::wstring_view rest = system_path.substr(root_path_.size());
        while (!rest.empty()) {
            const std::wstring_view name = rest.substr(0, rest.find(L'\\'));
            rest.remove_prefix(std::min(rest.size(), name.size() + 1));
            if (name.empty()) continue;
            unique_file_handle next = open_child_folder_held(handle_of(folder), name);
            if (!next) return nullptr;
            folder.path.push_back(std::move(next));
        }
    }
    held_.emplace(std::move(folder));
    return &*held_;
}

bool bounded_removal::lies_within(held_folder& folder, const std::filesystem::path& shown, std::wstring_view name,
                                  bool again)
{
    // Opened down from the bounds through plain folders only: inside by construction.
    if (root_) return true;
    if (again) folder.final_path = within_.final_path(handle_of(folder));
    if (!folder.final_path) {
        log_warn("not removed (its final path cannot be read): " + path_to_utf8(shown) + ": " +
                 folder.final_path.error().text());
        return false;
    }
    if (!folder_is_within(*folder.final_path, within_.folder)) {
        log_warn("not removed (outside the application directory): " + path_to_utf8(shown) + " resolves to " +
                 path_to_utf8(*folder.final_path / name));
        return false;
    }
    return true;
}

std::filesystem::path bounded_removal::scheduled_path(const held_folder& folder, std::wstring_view name) const
{
    if (root_) return win32_form(folder.system_path, false) / name;
    return *folder.final_path / name;
}

RemovalOutcome bounded_removal::remove_file_retrying(const std::filesystem::path& path)
{
    return remove_retrying(system_path_of(path).value_or(std::wstring()), path);
}

void bounded_removal::remove_relative_logged(const std::filesystem::path& relative)
{
    const std::optional<std::wstring> name = relative_system_path_of(relative);
    if (!name || name->empty()) return;
    const std::filesystem::path shown = shown_path(relative);
    if (remove_retrying(root_path_ + L'\\' + *name, shown) == RemovalOutcome::Locked)
        log_warn("could not remove (locked): " + path_to_utf8(shown));
}

RemovalOutcome bounded_removal::remove_retrying(std::wstring_view system_path, const std::filesystem::path& shown)
{
    // The last name of the path as the system reads it is opened in the folder before it; one
    // that ends in a separator names the folder it ends with.
    std::wstring_view full = system_path;
    while (!full.empty() && full.back() == L'\\') full.remove_suffix(1);
    const std::size_t cut = full.rfind(L'\\');
    if (cut == std::wstring_view::npos || cut + 1 == full.size()) return RemovalOutcome::Gone;
    const std::wstring_view folder_path = full.substr(0, cut);
    const std::wstring_view name = full.substr(cut + 1);
    // A folder that could not be held: there is nothing to remove, a link leads who knows where,
    // or another attempt may hold it.
    const auto unheld = [&]() -> std::optional<RemovalOutcome> {
        const DWORD code = GetLastError();
        if (is_no_folder(code)) return RemovalOutcome::Gone;
        if (code != error_link_on_the_way) return std::nullopt;
        log_warn("not removed (a link on its way cannot be checked): " + path_to_utf8(shown));
        return RemovalOutcome::Outside;
    };

    for (int attempt = 1; attempt <= file_removal_attempts; ++attempt) {
        held_folder* folder = hold(folder_path);
        if (!folder) {
            if (const std::optional<RemovalOutcome> outcome = unheld()) return *outcome;
        } else {
            if (!lies_within(*folder, shown, name)) return RemovalOutcome::Outside;
            if (const std::optional<RemovalOutcome> outcome = delete_child(handle_of(*folder), name)) return *outcome;
        }
        if (attempt < file_removal_attempts) std::this_thread::sleep_for(file_removal_pause);
    }
    // Looked at without delete access, which whoever holds the file may refuse, and scheduled by
    // the path of the folder as checked now: the restart acts on that path, not on the handle.
    held_folder* folder = hold(folder_path);
    if (!folder) return unheld().value_or(RemovalOutcome::Locked);
    if (!lies_within(*folder, shown, name, true)) return RemovalOutcome::Outside;
    const unique_file_handle file = open_child_itself(handle_of(*folder), name, FILE_READ_ATTRIBUTES);
    if (!file) return is_not_found(GetLastError()) ? RemovalOutcome::Gone : RemovalOutcome::Locked;
    if (is_held_folder(file.get())) return RemovalOutcome::NotAFile;
    return schedule_delete_on_reboot(scheduled_path(*folder, name)) ? RemovalOutcome::DelayedUntilReboot
                                                                     : RemovalOutcome::Locked;
}

void run_removal_sequence(const InstallInfo& info, const Manifest& manifest, const std::filesystem::path& app_dir,
                          const std::filesystem::path& data_dir, const ProgressSink& progress,
                          const std::filesystem::path& plugin_host)
{
    // Whoever runs the sequence, nothing is removed for a folder that cannot be named safely.
    if (const auto refusal = install_dir_refusal(info.install_dir)) {
        log_error("install_dir " + std::string(*refusal) + " (" + printable_text(info.install_dir) +
                  ") - nothing is removed");
        return;
    }
    const std::uint64_t total = manifest.files.size() + 3;
    std::uint64_t done = 0;
    const auto event = [&](std::string_view name) { progress(++done, total, name); };

    run_plugins_down(info, data_dir, plugin_host);
    remove_manifest_files(manifest, app_dir, event);
    event("shortcuts");
    remove_shortcuts(info);
    remove_file_associations(product_id_or_name(info), info.associations, info.requires_admin);
    for (const RegistryEntry& entry : info.registry) remove_registry_entry(entry);
    event("state");
    remove_state_files(app_dir);
    if (info.uninstall_dir_policy == UninstallDirPolicy::tracked) {
        remove_created_dirs(info);
    } else if (const std::optional<resolved_folder> dir = safe_app_dir(app_dir)) {
        remove_install_dir(dir->path);
    } else {
        // Not even the empty folders of a profile or a system folder go.
        log_warn("refusing to remove suspicious app dir: " + printable_text(info.install_dir));
    }
    event("registry");
    delete_uninstall_key(info.registry_key, info.requires_admin);
}

void run_plugins_down(const InstallInfo& info, const std::filesystem::path& data_dir,
                      const std::filesystem::path& plugin_host)
{
    if (info.plugins.empty()) return;
    std::vector<PluginRun> runs;
    // Taken apart in the reverse order of their installation.
    for (auto entry = info.plugins.rbegin(); entry != info.plugins.rend(); ++entry) {
        Result<std::filesystem::path> dll = plugin_dll_path(data_dir, *entry);
        PluginRun run{*entry, {}, ""};
        if (!dll) {
            (void)fail_or_continue(false, run, dll.error().text());
            continue;
        }
        run.dll_path = std::move(dll).value();
        runs.push_back(std::move(run));
    }
    const PluginContext context = build_plugin_context(info, data_dir);
    std::filesystem::path host = plugin_host;
    if (host.empty()) {
        Result<std::filesystem::path> self = current_exe_path();
        if (!self) return;
        host = std::move(self).value();
    }
    // A failing plug-in never stops the uninstall: what failed has been logged.
    (void)run_plugins(host, context, runs, "down", false, platform::plugin_time_limit());
}

RemovalOutcome remove_file_retrying(const std::filesystem::path& path)
{
    for (int attempt = 1; attempt <= file_removal_attempts; ++attempt) {
        const unique_file_handle file =
            open_entry_itself(path, DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES | SYNCHRONIZE);
        if (!file) {
            if (is_not_found(GetLastError())) return RemovalOutcome::Gone;
        } else if (is_held_folder(file.get())) {
            return RemovalOutcome::NotAFile;
        } else if (delete_held_entry(file.get())) {
            return RemovalOutcome::Removed;
        }
        if (attempt < file_removal_attempts) std::this_thread::sleep_for(file_removal_pause);
    }
    // Nor is a folder left to the restart, whoever holds it.
    if (const unique_file_handle file = open_entry_itself(path, FILE_READ_ATTRIBUTES); file && is_held_folder(file.get()))
        return RemovalOutcome::NotAFile;
    return schedule_delete_on_reboot(path) ? RemovalOutcome::DelayedUntilReboot : RemovalOutcome::Locked;
}

void remove_shortcuts(const InstallInfo& info)
{
    for (const ShortcutEntry& shortcut : info.shortcuts) {
        if (holds_nul(shortcut.dir) || holds_nul(shortcut.name)) {
            log_warn("shortcut skipped (NUL in its folder or name): " + printable_text(shortcut.dir) + "\\" +
                     printable_text(shortcut.name));
            continue;
        }
        const std::filesystem::path path = shortcut_path(shortcut);
        switch (remove_file_retrying(path)) {
        case RemovalOutcome::DelayedUntilReboot:
            log_warn("shortcut deletion will be delayed for next reboot: " + path_to_utf8(path));
            break;
        case RemovalOutcome::Locked:
            log_warn("could not remove shortcut (locked): " + path_to_utf8(path));
            break;
        case RemovalOutcome::NotAFile:
            log_warn("shortcut not removed (a folder, not a file): " + path_to_utf8(path));
            break;
        default:
            break;
        }
    }
}

void remove_state_files(const std::filesystem::path& app_dir)
{
    (void)remove_file_retrying(app_dir / L"version.json");
    (void)remove_file_retrying(app_dir / L"installer_manifest.json");
}

void remove_created_dirs(const InstallInfo& info)
{
    const std::optional<std::filesystem::path> app_dir = resolve_existing_part(utf8_to_path(info.install_dir));
    struct candidate {
        std::string text;
        std::filesystem::path resolved;
    };
    std::vector<candidate> candidates;
    for (const std::string& text : info.created_dirs) {
        if (holds_nul(text)) {
            log_warn("created directory skipped (NUL in its path): " + printable_text(text));
            continue;
        }
        if (!app_dir) continue;
        std::optional<resolved_folder> dir = safe_app_dir(utf8_to_path(text));
        if (dir && (folder_is_within(dir->path, *app_dir) || folder_is_within(*app_dir, dir->path)))
            candidates.push_back({text, std::move(dir->path)});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const candidate& a, const candidate& b) {
        return normalize_path(a.resolved).size() > normalize_path(b.resolved).size();
    });
    for (const candidate& dir : candidates) {
        // The folder that was checked, by its final path, never the text it was written as.
        if (RemoveDirectoryW(dir.resolved.c_str())) continue;
        const DWORD code = GetLastError();
        if (!is_not_found(code)) log_info("kept " + dir.text + " (" + system_error_text(code) + ")");
    }
}

std::optional<resolved_folder> safe_app_dir(const std::filesystem::path& path)
{
    if (has_parent_component(path)) return std::nullopt;
    std::optional<resolved_folder> folder = resolve_folder(path);
    // A drive's or a share's root has no named component after its prefix.
    if (!folder || normalize_path(folder->path).size() < 2) return std::nullopt;
    for (const resolved_folder& known : protected_folders()) {
        if (known.identity == folder->identity || folder_is_within(known.path, folder->path)) return std::nullopt;
    }
    for (const resolved_folder& system : system_folders()) {
        if (folder_is_within(folder->path, system.path)) return std::nullopt;
    }
    return folder;
}

bool is_safe_app_dir(const std::filesystem::path& path)
{
    return safe_app_dir(path).has_value();
}

bool schedule_delete_on_reboot(const std::filesystem::path& path)
{
    return MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
}

void delete_uninstall_key(std::string_view key_name, bool requires_admin)
{
    if (key_name.empty() || key_name.find('\\') != std::string_view::npos ||
        key_name.find('\0') != std::string_view::npos) {
        log_warn("uninstall key not removed (invalid name): " + std::string(key_name));
        return;
    }
    delete_registry_tree(requires_admin ? registry_hive::local_machine : registry_hive::current_user,
                         std::string(uninstall_keys) + std::string(key_name));
}

std::string product_id_or_name(const InstallInfo& info)
{
    return info.product_id.empty() ? info.product : info.product_id;
}

}  // namespace darvane
