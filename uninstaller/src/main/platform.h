// The questions the program asks about the machine it runs on. The program answers them from
// the system (platform_win32.cpp); the test build of the program answers them from its test
// settings instead, since Wine always reports an administrator and never an app package.
#pragma once

#include <chrono>

namespace darvane::platform {

// The user is a member of the administrators (an elevated process on systems with UAC).
bool user_is_admin();

// The process runs inside an app package (started by a packaged launcher).
bool packaged_process();

// The WinUI front end is built into the program and its runtime can be bound.
bool winui_runtime_usable();

// How long one plug-in's child may run before it is stopped.
std::chrono::milliseconds plugin_time_limit();

}  // namespace darvane::platform
