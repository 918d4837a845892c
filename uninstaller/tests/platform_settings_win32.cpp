// The test build's answers to the platform questions, from its test settings: environment
// variables that a test sets for the program it starts. Wine always reports an administrator
// and never an app package, so the tests say which machine the program is meant to see.
//   DARVANE_TEST_ADMIN=1|0          the user is an administrator (default 1)
//   DARVANE_TEST_PACKAGED=1|0       the process runs inside an app package (default 0)
//   DARVANE_TEST_WINUI=1|0          the WinUI runtime can be bound (default 0)
//   DARVANE_TEST_PLUGIN_TIMEOUT_MS  the plug-in time limit in milliseconds (default 600000)
#include "main/platform.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace darvane::platform {
namespace {

std::wstring setting(const wchar_t* name)
{
    wchar_t value[64] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, 64);
    return length == 0 || length >= 64 ? std::wstring() : std::wstring(value, length);
}

bool flag(const wchar_t* name, bool fallback)
{
    const std::wstring value = setting(name);
    return value.empty() ? fallback : value == L"1";
}

}  // namespace

bool user_is_admin()
{
    return flag(L"DARVANE_TEST_ADMIN", true);
}

bool packaged_process()
{
    return flag(L"DARVANE_TEST_PACKAGED", false);
}

bool winui_runtime_usable()
{
    return flag(L"DARVANE_TEST_WINUI", false);
}

std::chrono::milliseconds plugin_time_limit()
{
    const std::wstring value = setting(L"DARVANE_TEST_PLUGIN_TIMEOUT_MS");
    return std::chrono::milliseconds(value.empty() ? 600000 : std::wcstoll(value.c_str(), nullptr, 10));
}

}  // namespace darvane::platform
