#include "main/elevated_worker_win32.h"

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

#include "elevation/elevation_win32.h"
#include "error/utf.h"
#include "log/logger.h"
#include "main/finalize_win32.h"
#include "main/platform.h"
#include "main/program_win32.h"
#include "main/removal_sequence_win32.h"
#include "main/worker_pipe_win32.h"

namespace darvane {
namespace {

// Every event that goes to the main process, then the platform's word on it.
ProgressSink pipe_progress(HANDLE pipe)
{
    return [send = send_progress_event(pipe)](std::uint64_t done, std::uint64_t total, std::string_view name) {
        send(done, total, name);
        platform::elevated_event_sent();
    };
}

// The removal of the installation whose data directory holds this program, then the finalize
// copy, which waits for this process.
Result<void> remove_installation(HANDLE pipe)
{
    Result<std::filesystem::path> located = locate_uninstaller_dir();
    if (!located) return std::move(located).error();
    const std::filesystem::path data_dir = *located;
    start_log(data_dir);

    // The same state files, read and checked as the main process reads them.
    const std::optional<InstallationState> state = read_installation_state(data_dir, false);
    if (!state) return spawn_finalize(data_dir, std::nullopt, false);
    const InstallInfo& info = state->info;
    const std::filesystem::path& app_dir = state->app_dir;
    log_info("elevated worker start: product=" + info.product + " version=" + info.version + " app_dir=" +
             path_to_utf8(app_dir) + " data_dir=" + path_to_utf8(data_dir));
    run_removal_sequence(info, state->manifest, app_dir, data_dir, pipe_progress(pipe));
    return spawn_finalize(data_dir, info.product, info.show_uninstall_complete);
}

}  // namespace

int run_elevated_worker(std::string_view pipe_name)
{
    Result<unique_file_handle> pipe = connect_worker_pipe(pipe_name);
    if (!pipe) {
        write_standard_error("elevated-worker error: " + pipe.error().text() + "\n");
        return exit_failure;
    }
    send_final_event(pipe->get(), remove_installation(pipe->get()));
    return exit_success;
}

}  // namespace darvane
