#pragma once
// The removal sequence: the fixed series of steps that takes an installation apart, and the
// removal primitives that only the uninstaller uses. No step stops the sequence: each logs or
// ignores its own failures and the next one runs.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "error/unique_handle_win32.h"
#include "main/progress.h"
#include "removal/resolved_folder_win32.h"
#include "state/install_info.h"
#include "state/manifest.h"

namespace darvane {

// A file that another process holds is tried this often, this far apart (about 5 seconds),
// before its deletion is left to the next restart.
inline constexpr int file_removal_attempts = 50;
inline constexpr std::chrono::milliseconds file_removal_pause{100};

enum class RemovalOutcome {
    Gone,                // the file did not exist
    Removed,
    DelayedUntilReboot,  // deletion scheduled for the next restart
    Locked,              // neither removed nor scheduled
    Outside,             // it lies outside the folder it had to be in, or that cannot be told: left alone
    NotAFile,            // a folder (or a link to one) where a file was meant: left alone
};

// How the final path of an open folder is read: final_path_of, unless a test says otherwise.
using final_path_reader = std::function<Result<std::filesystem::path>(HANDLE)>;

// The folder that a removal must stay in: its final path, as the reader gives it.
struct removal_bounds {
    std::filesystem::path folder;
    final_path_reader final_path = final_path_of;
};

// Removes files that must lie inside one folder: a link or junction on the way to a file may
// lead anywhere. The folder that holds a file is opened as the system resolves it, its final
// path read through the handle and compared with the bounds, and it stays open, neither renamed
// nor replaced meanwhile, while the file is opened by its own name in it (a link there opened
// as the link) and deleted through that handle; the folder last checked is kept for the next
// file, so that the files of one folder cost one check. Where the bounds' own final path cannot
// be read, each folder from the held bounds down to the file is opened by its name in the one
// before and held, and must be a plain folder: then no link is on the way, and no final path is
// needed. What lies outside, or cannot be told, is logged (WARN) with the reason and left alone;
// so is a folder where a file was meant, silently (the folder removal deals with folders).
class bounded_removal {
public:
    explicit bounded_removal(removal_bounds within);
    // Inside the folder `root` is open on (as open_folder_held opens it, from `root_path`, in the
    // system's form), whose final path cannot be read.
    bounded_removal(unique_file_handle root, std::wstring root_path);

    // As remove_file_retrying(path), inside the bounds only; a read-only file loses that
    // attribute once its deletion is refused.
    RemovalOutcome remove_file_retrying(const std::filesystem::path& path);
    // The same for `relative` below the bounds, read as the system reads a path that follows a
    // folder, whatever the folder's length; a file that is neither removed nor scheduled is
    // logged as locked.
    void remove_relative_logged(const std::filesystem::path& relative);

private:
    struct held_folder {
        std::wstring system_path;              // as opened, in the system's form
        // The folder itself; where the bounds are held, every folder from below them down to it.
        std::vector<unique_file_handle> path;
        Result<std::filesystem::path> final_path;
    };

    // The bounds with `relative` after them, as logged.
    std::filesystem::path shown_path(const std::filesystem::path& relative) const;
    RemovalOutcome remove_retrying(std::wstring_view system_path, const std::filesystem::path& shown);
    // The folder at `system_path`, opened and checked unless it is the one held; nothing when it
    // cannot be opened, GetLastError says why.
    held_folder* hold(std::wstring_view system_path);
    HANDLE handle_of(const held_folder& folder) const;
    // True when `folder` lies inside the bounds (its final path read again with `again`);
    // otherwise a WARN line says why the file `name` in it, `shown`, is left.
    bool lies_within(held_folder& folder, const std::filesystem::path& shown, std::wstring_view name,
                     bool again = false);
    // The path by which the file `name` in the checked `folder` is scheduled for the restart.
    std::filesystem::path scheduled_path(const held_folder& folder, std::wstring_view name) const;

    removal_bounds within_;
    unique_file_handle root_;  // the bounds held, when their final path cannot be read
    std::wstring root_path_;   // the bounds in the system's form
    std::optional<held_folder> held_;
};

// Every file of the manifest below `app_dir`, each key sent to `event` first: removed, or left
// with a WARN line that says why (a key that leads out of the app directory, a file found
// outside it, or a folder that cannot be opened). Nothing when the folder is not there.
// `final_path` reads the final path of the folders opened (final_path_of unless a test says
// otherwise).
void remove_manifest_files(const Manifest& manifest, const std::filesystem::path& app_dir,
                           const std::function<void(std::string_view)>& event,
                           const final_path_reader& final_path = final_path_of);

// Plug-ins' "down" entries (last installed first), every manifest file, shortcuts, file
// associations, registry values, state files, the created directories ("tracked") or the empty
// directories of the app directory ("purge"), and the "Add or remove programs" key. Progress:
// one event per manifest file, then "shortcuts", "state" and "registry"; the total is the
// number of files plus 3. `plugin_host` is the program that runs the plug-ins, this program
// when empty.
void run_removal_sequence(const InstallInfo& info, const Manifest& manifest, const std::filesystem::path& app_dir,
                          const std::filesystem::path& data_dir, const ProgressSink& progress,
                          const std::filesystem::path& plugin_host = {});

// Runs every plug-in's "down" entry, the last listed first; failures are logged, never fatal.
void run_plugins_down(const InstallInfo& info, const std::filesystem::path& data_dir,
                      const std::filesystem::path& plugin_host = {});

// Deletes the file at `path` through a handle opened on it itself, so that a link there goes as
// a link, never what it points to; a read-only file loses that attribute once its deletion is
// refused. A folder there, or a link to one, is no file and stays (NotAFile). What must stay
// inside a folder goes through bounded_removal instead.
RemovalOutcome remove_file_retrying(const std::filesystem::path& path);
void remove_shortcuts(const InstallInfo& info);
// version.json and installer_manifest.json of the app directory.
void remove_state_files(const std::filesystem::path& app_dir);
// The created directories inside the app directory or containing it, when empty, deepest first,
// each compared and removed as the system resolves it; an entry with a NUL is skipped (WARN).
void remove_created_dirs(const InstallInfo& info);

// The folder `path` names, resolved by the system (final path and identity), when it may be
// removed as an application folder: it exists, `path` has no ".." component, it is not a
// drive's or share's root, and it is neither a well-known folder of the system or the user
// (profile, the Users folder, program and data folders, the temporary folder, the Windows
// folder, Public, Desktop, Documents, Downloads, Pictures, Music, Videos) nor one of their
// ancestors, nor inside the Windows folder. Every way of writing a folder lands on the same
// answer; what is removed afterwards is the returned path.
std::optional<resolved_folder> safe_app_dir(const std::filesystem::path& path);
bool is_safe_app_dir(const std::filesystem::path& path);

// Asks the system to delete `path` at the next restart; true when it accepted.
bool schedule_delete_on_reboot(const std::filesystem::path& path);

// Deletes the installation's key under Software\Microsoft\Windows\CurrentVersion\Uninstall\ of
// HKLM (per-machine) or HKCU. A name that is empty or holds a backslash names no key of its own
// (it would reach the whole list, or another program's key) and deletes nothing.
void delete_uninstall_key(std::string_view key_name, bool requires_admin);

// The installation's identifier: product_id, or product when that is empty.
std::string product_id_or_name(const InstallInfo& info);

}  // namespace darvane
