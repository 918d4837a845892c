// The test build's answers to the platform questions, from its test settings
// (test_settings_win32.h): Wine always reports an administrator and never an app package, so
// the tests say which machine the program is meant to see.
#include "main/platform.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>

#include "elevation/elevation_win32.h"
#include "test_settings_win32.h"
#include "ui/front_end_choice_win32.h"

namespace darvane::platform {
namespace {

using testing_tools::TestSetting;

std::wstring setting(TestSetting which)
{
    wchar_t value[1024] = {};
    const DWORD length = GetEnvironmentVariableW(testing_tools::test_setting_name(which), value, 1024);
    return length == 0 || length >= 1024 ? std::wstring() : std::wstring(value, length);
}

bool flag(TestSetting which, bool fallback)
{
    const std::wstring value = setting(which);
    return value.empty() ? fallback : value == L"1";
}

// A runtime that binds: one package of the first family, dependency calls that succeed.
HRESULT WINAPI fake_try_create(PSID, PCWSTR family, UINT64, INT32, INT32, PCWSTR, INT32, PWSTR* id)
{
    const std::size_t bytes = (std::wcslen(family) + 1) * sizeof(wchar_t);
    *id = static_cast<PWSTR>(HeapAlloc(GetProcessHeap(), 0, bytes));
    if (*id == nullptr) return E_OUTOFMEMORY;
    std::memcpy(*id, family, bytes);
    return S_OK;
}

HRESULT WINAPI fake_add(PCWSTR, INT32, INT32, HANDLE* context, PWSTR* full_name)
{
    *context = reinterpret_cast<HANDLE>(1);
    *full_name = nullptr;
    return S_OK;
}

RuntimeCalls usable_runtime()
{
    return RuntimeCalls{
        [](const std::wstring& family) { return family == L"Microsoft.WindowsAppRuntime.2_8wekyb3d8bbwe" ? 1u : 0u; },
        [] { return std::optional<PackageDependencyCalls>(PackageDependencyCalls{fake_try_create, fake_add}); },
    };
}

}  // namespace

bool user_is_admin()
{
    return flag(TestSetting::admin, true);
}

bool packaged_process()
{
    static const bool packaged = [] {
        const std::wstring once = setting(TestSetting::packaged_once);
        if (!once.empty()) return DeleteFileW(once.c_str()) != FALSE;
        return flag(TestSetting::packaged, false);
    }();
    return packaged;
}

RuntimeCalls runtime_calls()
{
    return flag(TestSetting::winui, false) ? usable_runtime() : system_runtime_calls();
}

bool relaunch_step_fails(std::string_view step)
{
    const std::wstring failing = setting(TestSetting::relaunch_fail);
    return !failing.empty() && failing == std::wstring(step.begin(), step.end());
}

std::chrono::milliseconds plugin_time_limit()
{
    const std::wstring value = setting(TestSetting::plugin_timeout_ms);
    return std::chrono::milliseconds(value.empty() ? 600000 : std::wcstoll(value.c_str(), nullptr, 10));
}

Result<unique_handle> launch_elevated_worker(std::string_view pipe_name)
{
    const std::wstring answer = setting(TestSetting::uac_result);
    if (answer.empty()) return darvane::launch_elevated_worker(pipe_name);
    return shell_launch_outcome(static_cast<INT_PTR>(std::wcstoll(answer.c_str(), nullptr, 10)), unique_handle());
}

void elevated_event_sent()
{
    static std::uint64_t sent = 0;
    const std::wstring limit = setting(TestSetting::worker_events);
    if (limit.empty() || ++sent < std::wcstoull(limit.c_str(), nullptr, 10)) return;
    // As a worker killed half-way would: no last event, no clean-up.
    TerminateProcess(GetCurrentProcess(), 1);
}

}  // namespace darvane::platform
