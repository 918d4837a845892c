#include "main/program_win32.h"

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "error/system_error_win32.h"
#include "error/unique_handle_win32.h"
#include "error/utf.h"
#include "elevation/elevation.h"
#include "i18n/translations.h"
#include "i18n/ui_language.h"
#include "i18n/ui_language_win32.h"
#include "lock/product_lock_win32.h"
#include "log/log_file_win32.h"
#include "log/logger.h"
#include "main/cli.h"
#include "main/elevated_worker_win32.h"
#include "main/finalize_args.h"
#include "main/finalize_win32.h"
#include "main/platform.h"
#include "main/relaunch_win32.h"
#include "main/removal_sequence_win32.h"
#include "main/uninstall_worker_win32.h"
#include "plugin/plugin_host_child_win32.h"
#include "process/exe_path_win32.h"
#include "removal/contained_path.h"
#include "state/install_info.h"
#include "state/manifest.h"
#include "ui/front_end_choice_win32.h"
#include "ui/ui_request.h"
#include "window/window_win32.h"

namespace darvane {
namespace {

constexpr const char* write_test_file_name = ".uninstall_write_test";

// The arguments after the program's name, as UTF-8.
std::vector<std::string> command_line_arguments()
{
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == nullptr) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(from_wide(argv[i]));
    LocalFree(argv);
    return arguments;
}

[[noreturn]] void exit_with(int code)
{
    ExitProcess(static_cast<UINT>(code));
}

// A refused second start brings the first one's window to the front.
void raise_running_window(const std::filesystem::path& data_dir)
{
    Result<InstallInfo> info = load_install_info(data_dir);
    if (!info) return;
    const std::wstring title = to_wide(format_text(ui_language(), "uninstall.title", {{"product", info->product}}));
    HWND window = FindWindowW(nullptr, title.c_str());
    if (window == nullptr) return;
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
}

bool needs_elevation(const InstallInfo& info, const std::filesystem::path& app_dir,
                     const std::filesystem::path& data_dir)
{
    if (platform::user_is_admin()) return false;
    if (info.requires_admin) return true;
    return dir_write_denied(app_dir) || dir_write_denied(data_dir);
}

Result<void> run_normal_uninstall(const Cli& cli)
{
    Result<std::filesystem::path> located = locate_uninstaller_dir();
    if (!located) return std::move(located).error();
    const std::filesystem::path data_dir = *located;
    start_log(data_dir);

    // Inside an app package the window would run in the package's context: Explorer starts
    // the program again outside it, and this process ends.
    if (!cli.silent && is_packaged_process()) {
        Result<void> relaunched = relaunch_via_explorer();
        if (relaunched) {
            log_info("launched from a packaged app; relaunched via Explorer");
            return {};
        }
        log_warn("Explorer relaunch failed (" + relaunched.error().text() + ") - continuing here with the Win32 UI");
    }

    const std::optional<ProductLock> lock =
        acquire_product_lock(LockNamespace::global, uninstall_lock_scope, data_dir);
    if (!lock) {
        log_warn("refused: another uninstall is already running for this product");
        if (!cli.silent) raise_running_window(data_dir);
        return {};
    }

    std::optional<InstallationState> state = read_installation_state(data_dir, true);
    if (!state) return spawn_finalize(data_dir, std::nullopt, false);
    InstallInfo& info = state->info;
    Manifest& manifest = state->manifest;
    const std::filesystem::path app_dir = state->app_dir;
    log_info("uninstall start: product=" + info.product + " version=" + info.version + " app_dir=" +
             path_to_utf8(app_dir) + " data_dir=" + path_to_utf8(data_dir) + " silent=" + (cli.silent ? "true" : "false"));

    if (cli.silent) {
        run_removal_sequence(info, manifest, app_dir, data_dir, log_progress);
        return spawn_finalize(data_dir, std::nullopt, false);
    }

    const std::string lang(ui_language());
    UiRequest request;
    request.title = format_text(lang, "uninstall.title", {{"product", info.product}});
    request.subtitle = format_text(lang, "uninstall.subtitle", {{"version", info.version}});
    request.confirm = format_text(lang, "uninstall.confirm",
                                  {{"product", info.product}, {"version", info.version}, {"path", info.install_dir}});
    const bool elevate = needs_elevation(info, app_dir, data_dir);
    auto job = std::make_shared<UninstallJob>(
        UninstallJob{std::move(info), std::move(manifest), app_dir, data_dir, elevate});
    request.job = [job](const ProgressSink& sink) { uninstall_worker(std::move(*job), sink); };
    request.auto_start = false;
    run_ui(std::move(request));
    return {};
}

}  // namespace

std::optional<InstallationState> read_installation_state(const std::filesystem::path& data_dir,
                                                         bool log_unreadable_manifest)
{
    Result<InstallInfo> loaded = load_install_info(data_dir);
    if (!loaded) {
        log_warn("installer_info.json unreadable (" + loaded.error().text() + ") - best-effort cleanup of leftovers");
        return std::nullopt;
    }
    InstallationState state;
    state.info = std::move(loaded).value();
    // A folder that cannot be named safely stops the removal before anything is removed.
    if (const auto refusal = install_dir_refusal(state.info.install_dir)) {
        log_error("install_dir " + std::string(*refusal) + " (" + printable_text(state.info.install_dir) +
                  ") - nothing is removed; best-effort cleanup of leftovers");
        return std::nullopt;
    }
    Result<Manifest> read_manifest = load_manifest(data_dir);
    if (read_manifest) {
        state.manifest = std::move(read_manifest).value();
    } else {
        if (log_unreadable_manifest)
            log_warn("manifest unreadable (" + read_manifest.error().text() + ") - skipping file list");
        state.manifest = Manifest::empty(state.info.version, state.info.exe);
    }
    state.app_dir = utf8_to_path(state.info.install_dir);
    return state;
}

void write_standard_error(std::string_view text)
{
    // Standard error of a GUI program is whatever handle the starting process gave it, if any.
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void show_fatal_error(std::string_view message)
{
    const std::wstring text = to_wide(message);
    const std::wstring caption = to_wide(tr(ui_language(), "uninstall.fatal_caption"));
    MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_ICONERROR | MB_SETFOREGROUND);
}

Result<std::filesystem::path> locate_uninstaller_dir()
{
    Result<std::filesystem::path> exe = current_exe_path();
    if (!exe) return std::move(exe).error();
    if (!exe->has_parent_path() || exe->parent_path() == *exe) return Error("locate uninstaller parent dir");
    return exe->parent_path();
}

void start_log(const std::filesystem::path& data_dir)
{
    const std::string product = product_from_data_dir(data_dir);
    init_log_file(log_file_path(product, GetCurrentProcessId()));
    prune_old_logs(product, log_retention_days);
}

bool dir_write_denied(const std::filesystem::path& directory)
{
    const DWORD attributes = GetFileAttributesW(directory.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return false;
    const std::filesystem::path probe = directory / to_wide(write_test_file_name);
    unique_file_handle file(
        CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return is_access_denied(last_system_error());
    file.reset();
    DeleteFileW(probe.c_str());
    return false;
}

Result<void> main(LaunchMonitorPoint captured)
{
    const std::vector<std::string> arguments = command_line_arguments();
    Result<Cli> parsed = parse_cli(arguments);
    if (!parsed) {
        write_standard_error(parsed.error().text() + "\n");
        exit_with(cli_error_exit_code);
    }
    const Cli& cli = *parsed;

    const LaunchMonitorPoint monitor = cli.launch_monitor.value_or(captured);
    set_launch_monitor(monitor.x, monitor.y);

    const std::string_view lang = init_language(cli.lang ? std::optional<std::string_view>(*cli.lang) : std::nullopt);
    apply_rtl_layout(lang);

    if (cli.command) exit_with(run_finalize_mode(*cli.command));
    if (cli.run_plugin) {
        const std::vector<std::string>& values = *cli.run_plugin;
        auto value = [&](std::size_t i) { return i < values.size() ? std::string_view(values[i]) : std::string_view(); };
        exit_with(static_cast<int>(run_plugin_host(value(0), value(1), value(2), value(3))));
    }
    if (cli.elevated_worker) exit_with(run_elevated_worker(*cli.elevated_worker));
    return run_normal_uninstall(cli);
}

int main_entry()
{
    const LaunchMonitorPoint captured = capture_launch_monitor();
    Result<void> result = main(captured);
    if (!result) {
        show_fatal_error(result.error().text());
        return exit_failure;
    }
    return exit_success;
}

}  // namespace darvane
