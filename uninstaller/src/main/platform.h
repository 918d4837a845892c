// The questions the program asks about the machine it runs on. The program answers them from
// the system (platform_win32.cpp); the test build of the program answers them from its test
// settings instead, since Wine always reports an administrator and never an app package.
#pragma once

#include <chrono>
#include <string_view>

#include "error/error.h"
#include "error/unique_handle_win32.h"

namespace darvane {
struct RuntimeCalls;
}

namespace darvane::platform {

// The user is a member of the administrators (an elevated process on systems with UAC).
bool user_is_admin();

// The process runs inside an app package (started by a packaged launcher). The same answer
// for the life of the process.
bool packaged_process();

// The calls through which the Windows App Runtime is found and bound
// (ui/front_end_choice_win32.h).
RuntimeCalls runtime_calls();

// Whether a step of the relaunch through Explorer is to fail without being made; the program
// makes every step.
bool relaunch_step_fails(std::string_view step);

// How long one plug-in's child may run before it is stopped.
std::chrono::milliseconds plugin_time_limit();

// Starts this program as the elevated worker of `pipe_name` through the consent prompt: the
// started process, or the launch's failure.
Result<unique_handle> launch_elevated_worker(std::string_view pipe_name);

// Called by the elevated worker each time it has sent an event to the main process.
void elevated_event_sent();

}  // namespace darvane::platform
