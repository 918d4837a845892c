// The test settings of uninstall_test_build.exe: environment variables that a test sets for the
// program it starts, to say which machine the program is meant to see (Wine always reports an
// administrator and never an app package). The test build reads each one through this list
// (platform_settings_win32.cpp), and the test of the shipped program sets every one of them, so
// a setting added here is covered there too. uninstall.exe reads none of them.
#pragma once

#include <array>
#include <cstddef>

namespace darvane::testing_tools {

enum class TestSetting : std::size_t {
    admin,              // 1|0: the user is an administrator (default 1)
    packaged,           // 1|0: the process runs inside an app package (default 0)
    packaged_once,      // FILE: the process runs inside an app package when it is the one that
                        // deletes FILE: of several processes only the first is packaged (a
                        // relaunched copy is not)
    winui,              // 1|0: the Windows App Runtime can be bound (default 0: the system is
                        // asked, and under Wine has none)
    relaunch_fail,      // STEP: the step of the relaunch through Explorer that fails (com,
                        // connect, find, service-provider, browser, view, automation, folder,
                        // application, shell, launch)
    plugin_timeout_ms,  // N: the plug-in time limit in milliseconds (default 600000)
    uac_result,         // N: the consent prompt is not shown: the shell answers N (32 or less:
                        // the user declined, nothing is started)
    worker_events,      // N: the elevated worker is killed once it has sent N events
    count
};

inline constexpr std::array<const wchar_t*, static_cast<std::size_t>(TestSetting::count)> test_setting_names = {
    L"DARVANE_TEST_ADMIN",         L"DARVANE_TEST_PACKAGED",         L"DARVANE_TEST_PACKAGED_ONCE",
    L"DARVANE_TEST_WINUI",         L"DARVANE_TEST_RELAUNCH_FAIL",    L"DARVANE_TEST_PLUGIN_TIMEOUT_MS",
    L"DARVANE_TEST_UAC_RESULT",    L"DARVANE_TEST_WORKER_EVENTS",
};

constexpr const wchar_t* test_setting_name(TestSetting setting)
{
    return test_setting_names[static_cast<std::size_t>(setting)];
}

}  // namespace darvane::testing_tools
