#include "main/finalize_win32.h"

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "error/system_error_win32.h"
#include "error/unique_handle_win32.h"
#include "error/utf.h"
#include "i18n/translations.h"
#include "i18n/ui_language.h"
#include "lock/product_lock_win32.h"
#include "log/log_file_win32.h"
#include "log/logger.h"
#include "main/finalize_args.h"
#include "main/program_win32.h"
#include "main/removal_sequence_win32.h"
#include "process/command_line.h"
#include "process/exe_path_win32.h"
#include "removal/directory_removal_win32.h"
#include "removal/file_copy_win32.h"
#include "removal/contained_path.h"
#include "removal/path_util.h"
#include "removal/resolved_folder_win32.h"
#include "state/install_info.h"
#include "state/manifest.h"
#include "ui/ui_request.h"

namespace darvane {
namespace {

constexpr std::uint64_t finalize_steps = 4;

std::uint64_t unix_nanoseconds()
{
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    const auto count = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
    return count < 0 ? 0 : static_cast<std::uint64_t>(count);
}

std::filesystem::path local_app_data()
{
    PWSTR folder = nullptr;
    std::filesystem::path path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder))) path = folder;
    CoTaskMemFree(folder);
    return path;
}

struct StepState {
    const ProgressSink& sink;
    std::atomic<std::uint64_t> counter{0};
    const std::string& lang;
};

void send_step_text(StepState& steps, std::string_view key)
{
    const std::uint64_t step = ++steps.counter;
    steps.sink(step, finalize_steps, tr(steps.lang, key));
}

void wait_for_parent(std::optional<std::uint32_t> parent_pid)
{
    if (!parent_pid) return;
    unique_handle parent(OpenProcess(SYNCHRONIZE, FALSE, *parent_pid));
    if (!parent) {
        // Usually the parent has ended already.
        Sleep(parent_grace_ms);
        return;
    }
    if (WaitForSingleObject(parent.get(), parent_wait_ms) != WAIT_OBJECT_0) Sleep(parent_grace_ms);
}

// True when one of the created directories is the folder `app_dir` (compared resolved).
bool created_by_installer(const std::vector<std::string>& created_dirs, const resolved_folder& app_dir)
{
    return std::any_of(created_dirs.begin(), created_dirs.end(), [&](const std::string& text) {
        if (holds_nul(text)) return false;
        const std::optional<resolved_folder> dir = resolve_folder(utf8_to_path(text));
        return dir && dir->identity == app_dir.identity;
    });
}

void remove_app_dir_leftovers(const std::filesystem::path& data_dir)
{
    Result<InstallInfo> info = load_install_info(data_dir);
    if (!info) {
        log_warn(info.error().text() + " - leaving the app dir in place");
        return;
    }
    if (const auto refusal = install_dir_refusal(info->install_dir)) {
        log_warn("install_dir " + std::string(*refusal) + " (" + printable_text(info->install_dir) +
                 ") - leaving the app dir in place");
        return;
    }
    if (info->uninstall_dir_policy == UninstallDirPolicy::tracked) {
        remove_created_dirs(*info);
        return;
    }
    const std::optional<resolved_folder> app_dir = safe_app_dir(utf8_to_path(info->install_dir));
    if (!app_dir) {
        log_warn("refusing to remove suspicious app dir: " + info->install_dir);
        return;
    }
    // A folder that was there before the installation (the user chose an existing one) holds
    // the user's own files: only the installed files, which are gone by now, and the empty
    // directories go. State files of earlier installers list no created directories at all.
    if (!info->created_dirs.empty() && !created_by_installer(info->created_dirs, *app_dir)) {
        log_warn("not removing " + info->install_dir +
                 " whole: the installer did not create it; only its empty directories are removed");
        remove_install_dir(app_dir->path);
        remove_created_dirs(*info);
        return;
    }
    remove_dir_with_retry(app_dir->path, app_dir->identity);
    remove_created_dirs(*info);
}

void remove_data_dir(const std::filesystem::path& data_dir)
{
    const std::optional<resolved_folder> resolved = safe_app_dir(data_dir);
    if (!resolved || !is_uninstaller_data_dir(data_dir)) {
        log_warn("refusing to remove " + path_to_utf8(data_dir) +
                 ": it holds no uninstaller state and is not an uninstaller data directory");
        return;
    }
    remove_dir_with_retry(resolved->path, resolved->identity);
    // The publisher's "Uninstall" folder and the publisher's folder go when nothing else is left.
    const std::filesystem::path parent = resolved->path.parent_path();
    RemoveDirectoryW(parent.c_str());
    RemoveDirectoryW(parent.parent_path().c_str());
}

// Only the copy that spawn_finalize made deletes itself: the program started in finalize mode
// from anywhere else (its data directory, a build folder) must not remove its own file.
void schedule_self_deletion()
{
    Result<std::filesystem::path> self = current_exe_path();
    if (!self) return;
    const bool is_copy = is_finalize_copy_name(path_to_utf8(self->filename())) &&
                         normalize_path(self->parent_path()) == normalize_path(temp_folder());
    if (!is_copy) {
        log_warn("finalize complete; " + path_to_utf8(*self) + " is not a finalize copy and stays in place");
        return;
    }
    schedule_delete_on_reboot(*self);
    log_info("finalize complete; self scheduled for delete-on-reboot");
}

}  // namespace

Result<void> spawn_finalize(const std::filesystem::path& data_dir, const std::optional<std::string>& display_name,
                            bool show_complete)
{
    Result<std::filesystem::path> exe = current_exe_path();
    if (!exe) return std::move(exe).error();
    const std::uint32_t pid = GetCurrentProcessId();
    const std::filesystem::path temp = temp_folder();
    const std::filesystem::path copy = temp / to_wide(finalize_copy_name(pid, unix_nanoseconds()));
    const std::string copy_text = path_to_utf8(copy);
    // The copy runs from the shared temporary folder, so it is always a file this call created:
    // a file of that name that someone placed there beforehand is never opened or run.
    if (Result<void> copied = copy_with_retries(*exe, copy, ExistingDestination::keep); !copied)
        return std::move(copied).context("copy finalize step to " + copy_text);

    const std::vector<std::string> arguments =
        finalize_arguments(stored_launch_monitor(), data_dir, pid, display_name, show_complete);
    std::wstring command_line = to_wide(build_command_line(copy_text, arguments));
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // The copy starts in the temporary folder: a process's current folder cannot be removed,
    // and the data directory is what the copy removes.
    if (!CreateProcessW(copy.c_str(), command_line.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                        temp.c_str(), &startup, &process))
        return last_system_error().context("spawn " + copy_text);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {};
}

bool is_uninstaller_data_dir(const std::filesystem::path& data_dir)
{
    // Never a well-known folder or one of their ancestors, whatever it holds.
    const std::optional<resolved_folder> resolved = safe_app_dir(data_dir);
    if (!resolved) return false;
    std::error_code error;
    for (std::string_view state_file : {install_info_file_name, manifest_file_name}) {
        if (std::filesystem::is_regular_file(resolved->path / to_wide(state_file), error)) return true;
    }
    const std::optional<resolved_folder> base = resolve_folder(local_app_data());
    return base && in_data_dir_layout(resolved->path, base->path);
}

void finalize_stage(const FinalizeJob& job, const ProgressSink& sink)
{
    StepState steps{sink, {}, job.lang};
    send_step_text(steps, "uninstall.waiting");
    wait_for_parent(job.parent_pid);

    send_step_text(steps, "uninstall.removing_install_dir");
    remove_app_dir_leftovers(job.data_dir);
    remove_data_dir(job.data_dir);

    send_step_text(steps, "uninstall.schedule_deletion");
    schedule_self_deletion();

    send_step_text(steps, "uninstall.done");
    Sleep(last_step_pause_ms);
}

int run_finalize_mode(const Finalize& args)
{
    // This process runs from the shared temporary folder: system DLLs come from the system
    // folder only, never from a file someone put beside the copy.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);

    const std::uint32_t log_pid = args.parent_pid.value_or(GetCurrentProcessId());
    init_log_file(log_file_path(args.product, log_pid));
    const std::string parent_text =
        args.parent_pid ? "Some(" + std::to_string(*args.parent_pid) + ")" : std::string("None");
    log_info("finalize start: product=" + args.product + " data_dir=" + path_to_utf8(args.data_dir) +
             " parent_pid=" + parent_text);

    // Held, not required: the stage runs whoever else holds the lock.
    const std::optional<ProductLock> lock = try_product_lock(LockNamespace::global, uninstall_lock_scope, args.data_dir);

    const std::string lang(ui_language());
    UiRequest request;
    request.title = format_text(lang, "uninstall.finalize_title", {{"product", args.product}});
    request.subtitle = tr(lang, "uninstall.finalize_subtitle");
    FinalizeJob job{args.data_dir, args.parent_pid, lang};
    // Set by the stage itself: a window whose worker never ran it has cleaned nothing, and the
    // completion message would report a removal that did not happen.
    auto stage_ran = std::make_shared<std::atomic<bool>>(false);
    request.job = [job = std::move(job), stage_ran](const ProgressSink& sink) {
        finalize_stage(job, sink);
        stage_ran->store(true);
    };
    request.auto_start = true;
    run_ui(std::move(request));

    if (!stage_ran->load()) {
        log_error("finalize stage did not run; " + path_to_utf8(args.data_dir) + " is left in place");
        return exit_failure;
    }
    if (args.show_complete && args.display_name) {
        const std::wstring text =
            to_wide(format_text(lang, "uninstall.complete_message", {{"product", *args.display_name}}));
        const std::wstring caption = to_wide(tr(lang, "uninstall.complete_caption"));
        MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_ICONINFORMATION | MB_SETFOREGROUND);
    }
    return exit_success;
}

}  // namespace darvane
