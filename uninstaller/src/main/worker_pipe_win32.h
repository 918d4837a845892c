#pragma once
// The two ends of the elevated road over the worker pipe: the main process's side, which
// starts the elevated worker and turns its lines back into progress, and the elevated worker's
// side, which writes its progress and its last event to the pipe.

#include <windows.h>

#include <functional>
#include <string_view>

#include "elevation/elevation_win32.h"
#include "error/error.h"
#include "error/unique_handle_win32.h"
#include "main/progress.h"
#include "main/worker_event.h"

namespace darvane {

// Writes the event's line whole to the pipe's client end.
Result<void> write_worker_event(HANDLE pipe, const WorkerEvent& event);

// The elevated worker's progress sink over the pipe's client end.
ProgressSink send_progress_event(HANDLE pipe);

// The elevated worker's last line: "done" after a run that succeeded, else "error" with the
// error's whole text (logged first as "elevated worker failed: ..."). A line that cannot be
// written is ignored: the main process then sees the pipe close.
void send_final_event(HANDLE pipe, const Result<void>& run);

// Starts the elevated worker on a pipe and gives its process.
using worker_launcher = std::function<Result<unique_handle>(std::string_view pipe_name)>;

// The main process's side: makes the pipe of this process, starts the elevated worker on it,
// waits for that worker to connect and passes its progress to `window` with each step's label
// in the UI language, until its last event. A worker that could not be started is a
// UacCancelledError; every other failure is returned as it came. The pipe is closed on return.
Result<void> run_elevated_removal(const ProgressSink& window, const worker_launcher& launch = launch_elevated_worker);

}  // namespace darvane
