// The test build's answers to the platform questions, from its test settings: environment
// variables that a test sets for the program it starts. Wine always reports an administrator
// and never an app package, so the tests say which machine the program is meant to see.
//   DARVANE_TEST_ADMIN=1|0          the user is an administrator (default 1)
//   DARVANE_TEST_PACKAGED=1|0       the process runs inside an app package (default 0)
//   DARVANE_TEST_PACKAGED_ONCE=FILE the process runs inside an app package when it is the one
//                                   that deletes FILE: of several processes only the first is
//                                   packaged (a relaunched copy is not)
//   DARVANE_TEST_WINUI=1|0          the Windows App Runtime can be bound (default 0: the
//                                   system is asked, and under Wine has none)
//   DARVANE_TEST_RELAUNCH_FAIL=STEP the step of the relaunch through Explorer that fails (com,
//                                   connect, find, service-provider, browser, view, automation,
//                                   folder, application, shell, launch)
//   DARVANE_TEST_PLUGIN_TIMEOUT_MS  the plug-in time limit in milliseconds (default 600000)
//   DARVANE_TEST_UAC_RESULT=N       the consent prompt is not shown: the shell answers N (32 or
//                                   less: the user declined, nothing is started)
//   DARVANE_TEST_WORKER_EVENTS=N    the elevated worker is killed once it has sent N events
#include "main/platform.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>

#include "elevation/elevation_win32.h"
#include "ui/front_end_choice_win32.h"

namespace darvane::platform {
namespace {

std::wstring setting(const wchar_t* name)
{
    wchar_t value[1024] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, 1024);
    return length == 0 || length >= 1024 ? std::wstring() : std::wstring(value, length);
}

bool flag(const wchar_t* name, bool fallback)
{
    const std::wstring value = setting(name);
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
    return flag(L"DARVANE_TEST_ADMIN", true);
}

bool packaged_process()
{
    static const bool packaged = [] {
        const std::wstring once = setting(L"DARVANE_TEST_PACKAGED_ONCE");
        if (!once.empty()) return DeleteFileW(once.c_str()) != FALSE;
        return flag(L"DARVANE_TEST_PACKAGED", false);
    }();
    return packaged;
}

RuntimeCalls runtime_calls()
{
    return flag(L"DARVANE_TEST_WINUI", false) ? usable_runtime() : system_runtime_calls();
}

bool relaunch_step_fails(std::string_view step)
{
    const std::wstring failing = setting(L"DARVANE_TEST_RELAUNCH_FAIL");
    return !failing.empty() && failing == std::wstring(step.begin(), step.end());
}

std::chrono::milliseconds plugin_time_limit()
{
    const std::wstring value = setting(L"DARVANE_TEST_PLUGIN_TIMEOUT_MS");
    return std::chrono::milliseconds(value.empty() ? 600000 : std::wcstoll(value.c_str(), nullptr, 10));
}

Result<unique_handle> launch_elevated_worker(std::string_view pipe_name)
{
    const std::wstring answer = setting(L"DARVANE_TEST_UAC_RESULT");
    if (answer.empty()) return darvane::launch_elevated_worker(pipe_name);
    return shell_launch_outcome(static_cast<INT_PTR>(std::wcstoll(answer.c_str(), nullptr, 10)), unique_handle());
}

void elevated_event_sent()
{
    static std::uint64_t sent = 0;
    const std::wstring limit = setting(L"DARVANE_TEST_WORKER_EVENTS");
    if (limit.empty() || ++sent < std::wcstoull(limit.c_str(), nullptr, 10)) return;
    // As a worker killed half-way would: no last event, no clean-up.
    TerminateProcess(GetCurrentProcess(), 1);
}

}  // namespace darvane::platform
