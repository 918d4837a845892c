// The program's answers to the platform questions, from the system.
#include "main/platform.h"

#include <windows.h>

#include "elevation/elevation_win32.h"
#include "plugin/plugin_host_parent_win32.h"

namespace darvane::platform {

bool user_is_admin()
{
    return is_admin();
}

bool packaged_process()
{
    // Looked up at run time: systems before Windows 8 have no packages and no such function.
    using package_name_fn = LONG(WINAPI*)(UINT32*, PWSTR);
    HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    const auto package_name = kernel32 == nullptr ? nullptr
        : reinterpret_cast<package_name_fn>(reinterpret_cast<void*>(GetProcAddress(kernel32, "GetCurrentPackageFullName")));
    if (package_name == nullptr) return false;
    UINT32 length = 0;
    return package_name(&length, nullptr) != APPMODEL_ERROR_NO_PACKAGE;
}

bool winui_runtime_usable()
{
    // This program carries only the Win32 front end.
    return false;
}

std::chrono::milliseconds plugin_time_limit()
{
    return darvane::plugin_time_limit;
}

}  // namespace darvane::platform
