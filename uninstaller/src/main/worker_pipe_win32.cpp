#include "main/worker_pipe_win32.h"

#include <span>
#include <string>

#include "elevation/elevation.h"
#include "error/system_error_win32.h"
#include "error/unique_handle_win32.h"
#include "log/logger.h"

namespace darvane {

Result<void> write_worker_event(HANDLE pipe, const WorkerEvent& event)
{
    Result<std::string> line = worker_event_line(event);
    if (!line) return std::move(line).error();
    std::string_view rest = *line;
    while (!rest.empty()) {
        DWORD written = 0;
        if (!WriteFile(pipe, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr))
            return last_system_error();
        rest.remove_prefix(written);
    }
    return {};
}

ProgressSink send_progress_event(HANDLE pipe)
{
    return progress_event_sink([pipe](const WorkerEvent& event) { return write_worker_event(pipe, event); });
}

void send_final_event(HANDLE pipe, const Result<void>& run)
{
    if (run) {
        (void)write_worker_event(pipe, WorkerEvent{WorkerEvent::Done{}});
        return;
    }
    const std::string message = run.error().text();
    log_error("elevated worker failed: " + message);
    (void)write_worker_event(pipe, WorkerEvent{WorkerEvent::Error{message}});
}

Result<void> run_elevated_removal(const ProgressSink& window, const worker_launcher& launch)
{
    const std::string pipe_name = elevation_pipe_name(GetCurrentProcessId());
    Result<unique_file_handle> server = create_worker_pipe(pipe_name);
    if (!server) return std::move(server).error();

    Result<unique_handle> worker = launch(pipe_name);
    if (!worker) {
        // Whatever stopped the launch, the user sees one message for it; the log keeps why.
        log_warn("elevated worker not started: " + worker.error().text());
        return UacCancelledError{}.error();
    }
    Result<void> connected = accept_worker_pipe(server->get(), worker->get());
    if (!connected) return connected;

    const HANDLE pipe = server->get();
    unique_handle read_done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!read_done) return last_system_error().context("CreateEventW failed");
    const HANDLE event = read_done.get();
    return read_worker_events(
        [pipe, event](std::span<char> buffer) { return read_worker_pipe(pipe, buffer, event); },
        progress_label(window));
}

}  // namespace darvane
