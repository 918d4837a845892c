// Which front end shows the program's window: the component front end where the Windows App
// Runtime can be bound, the plain Win32 window everywhere else. The choice is made once per
// process and every outcome of it is logged.
//
// Binding the runtime takes the package-dependency calls of Windows 10 2004 and later, which
// older systems (and Wine) lack: every one of them is looked up at run time, so that the program
// starts everywhere. The system's package header is not used; the calls are declared here.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace darvane {

// A package version as one number: major, minor, build and revision, 16 bits each, major on top.
constexpr std::uint64_t package_version(std::uint16_t major, std::uint16_t minor, std::uint16_t build,
                                        std::uint16_t revision)
{
    return std::uint64_t{major} << 48 | std::uint64_t{minor} << 32 | std::uint64_t{build} << 16 | revision;
}

// The oldest runtime the component front end works with.
inline constexpr std::uint64_t minimum_runtime_version = package_version(2, 4, 0, 0);

// TryCreatePackageDependency(user, family, minimum version, architectures, lifetime kind,
// lifetime artifact, options, id out). The version is the one-number form above, which is how
// the system's 64-bit version union travels in a register. The id is freed with HeapFree.
using try_create_package_dependency_fn = HRESULT(WINAPI*)(PSID, PCWSTR, UINT64, INT32, INT32, PCWSTR, INT32, PWSTR*);
// AddPackageDependency(id, rank, options, context out, package full name out).
using add_package_dependency_fn = HRESULT(WINAPI*)(PCWSTR, INT32, INT32, HANDLE*, PWSTR*);

struct PackageDependencyCalls {
    try_create_package_dependency_fn try_create = nullptr;  // null: the system has none
    add_package_dependency_fn add = nullptr;                // null: the system has none
};

// What binding the runtime asks of the system, as a table so that tests can answer instead.
struct RuntimeCalls {
    // How many packages of the family are installed for the current user (0 when the system
    // cannot say).
    std::function<std::uint32_t(const std::wstring& family)> installed_packages;
    // The dependency calls of the already loaded "kernelbase.dll"; nothing when it is not loaded.
    std::function<std::optional<PackageDependencyCalls>()> dependency_calls;
};

// The system's answers.
RuntimeCalls system_runtime_calls();

// Tries each candidate runtime and binds the first that can be, for the rest of the process.
// Logs why a candidate was passed over (where there is something to say) and which was bound.
bool bind_windows_app_runtime(const RuntimeCalls& calls);

// The whole choice, uncached: packaged process, right-to-left language, then the runtime.
// Logs the outcome.
bool choose_front_end(bool packaged, std::string_view ui_lang, const RuntimeCalls& calls);

// The cached choice of the front end: true only when the component front end can be used.
bool winui_available();

// The process runs inside an app package (it has a package identity).
bool is_packaged_process();

// The system's answer to that: GetCurrentPackageFullName reports something other than "no
// package". False where the system has no such call.
bool process_has_package_identity();

}  // namespace darvane
