#pragma once
// The two ends of the elevated road over the worker pipe: the main process's side, which
// starts the elevated worker and turns its lines back into progress, and the elevated worker's
// side, which writes its progress and its last event to the pipe.

#include <windows.h>

#include "error/error.h"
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

// The main process's side: makes the pipe of this process, starts the elevated worker on it,
// waits for that worker to connect and passes its progress to `window` with each step's label
// in the UI language, until its last event. A worker that could not be started is a
// UacCancelledError; every other failure is returned as it came.
Result<void> run_elevated_removal(const ProgressSink& window);

}  // namespace darvane
