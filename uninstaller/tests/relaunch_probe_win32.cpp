// A small program for the tests of the relaunch through Explorer. Started with "--lang de", it
// relaunches itself through Explorer and writes "ok <the argument it passed>" or "error <the
// error>" to <program>.result; started in any other way (as Explorer starts it again), it writes
// the arguments it was given, joined by spaces, to <program>.args.
#include <windows.h>

#include <shellapi.h>

#include <fstream>
#include <string>
#include <vector>

#include "error/system_error_win32.h"
#include "main/finalize_args.h"
#include "main/relaunch_win32.h"
#include "process/exe_path_win32.h"
#include "window/launch_monitor.h"
#include "window/window_win32.h"

namespace {

std::vector<std::string> arguments()
{
    std::vector<std::string> result;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; argv != nullptr && i < count; ++i) result.push_back(darvane::from_wide(argv[i]));
    if (argv != nullptr) LocalFree(argv);
    return result;
}

void write_beside_program(const wchar_t* extension, const std::string& text)
{
    std::filesystem::path path = *darvane::current_exe_path();
    path += extension;
    // Written whole under another name first, so that a reader never sees half of it.
    std::filesystem::path partial = path;
    partial += L".part";
    std::ofstream(partial, std::ios::binary) << text;
    MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const std::vector<std::string> given = arguments();
    if (given == std::vector<std::string>{"--lang", "de"}) {
        const darvane::LaunchMonitorPoint point = darvane::capture_launch_monitor();
        darvane::set_launch_monitor(point.x, point.y);
        darvane::Result<void> relaunched = darvane::relaunch_via_explorer();
        write_beside_program(L".result", relaunched ? "ok " + darvane::monitor_point_arg(point)
                                                    : "error " + relaunched.error().text());
        return 0;
    }
    std::string joined;
    for (const std::string& argument : given) joined += (joined.empty() ? "" : " ") + argument;
    write_beside_program(L".args", joined);
    return 0;
}
