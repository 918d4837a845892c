// The program's answers to the platform questions, from the system.
#include "main/platform.h"

#include <windows.h>

#include "elevation/elevation_win32.h"
#include "plugin/plugin_host_parent_win32.h"
#include "ui/front_end_choice_win32.h"

namespace darvane::platform {

bool user_is_admin()
{
    return is_admin();
}

bool packaged_process()
{
    static const bool packaged = process_has_package_identity();
    return packaged;
}

RuntimeCalls runtime_calls()
{
    return system_runtime_calls();
}

bool relaunch_step_fails(std::string_view)
{
    return false;
}

std::chrono::milliseconds plugin_time_limit()
{
    return darvane::plugin_time_limit;
}

Result<unique_handle> launch_elevated_worker(std::string_view pipe_name)
{
    return darvane::launch_elevated_worker(pipe_name);
}

void elevated_event_sent() {}

}  // namespace darvane::platform
