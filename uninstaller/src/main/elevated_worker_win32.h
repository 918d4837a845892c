// The elevated worker: this program started with administrator rights, through the consent
// prompt, by the main process's worker. It removes the installation of its own folder as the
// main process would, sends its progress back over the main process's pipe, one event per
// line, and starts the finalize copy. It takes no lock (the main process holds it), opens no
// window and writes a log of its own.
#pragma once

#include <string_view>

namespace darvane {

// Runs the elevated worker on the pipe `pipe_name` and gives the process's exit code: 1 when
// the pipe cannot be opened (said on the standard error stream, no log), else 0, whatever the
// run's outcome, which the last event tells the main process.
int run_elevated_worker(std::string_view pipe_name);

}  // namespace darvane
