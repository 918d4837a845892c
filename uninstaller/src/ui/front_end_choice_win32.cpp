#include "ui/front_end_choice_win32.h"

#include <array>
#include <string>

#include "error/system_error_win32.h"
#include "i18n/ui_language.h"
#include "i18n/ui_language_win32.h"
#include "log/logger.h"
#include "main/platform.h"

namespace darvane {
namespace {

constexpr std::string_view runtime_publisher = "8wekyb3d8bbwe";
constexpr std::uint16_t runtime_major = 2;
constexpr std::uint16_t runtime_minor = 0;

// The runtime's package families: the one of the major version first, then the one of the
// major and minor version.
std::array<std::string, 2> runtime_families()
{
    const std::string major = std::to_string(runtime_major);
    const std::string minor = std::to_string(runtime_minor);
    return {"Microsoft.WindowsAppRuntime." + major + "_" + std::string(runtime_publisher),
            "Microsoft.WindowsAppRuntime." + major + "." + minor + "_" + std::string(runtime_publisher)};
}

// Every call below is missing on some system the program starts on, so each is looked up when
// it is needed. Calling GetPackagesByPackageFamily through the import library on a system that
// lacks it would end the process at start-up.
template <typename Function>
Function find_call(HMODULE module, const char* name)
{
    if (module == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

std::uint32_t system_installed_packages(const std::wstring& family)
{
    using packages_by_family_fn = LONG(WINAPI*)(PCWSTR, UINT32*, PWSTR*, UINT32*, WCHAR*);
    const auto packages_by_family =
        find_call<packages_by_family_fn>(GetModuleHandleW(L"kernel32.dll"), "GetPackagesByPackageFamily");
    if (packages_by_family == nullptr) return 0;
    // Count only: with no buffers the call gives the numbers and ERROR_INSUFFICIENT_BUFFER.
    UINT32 count = 0;
    UINT32 buffer_length = 0;
    const LONG result = packages_by_family(family.c_str(), &count, nullptr, &buffer_length, nullptr);
    if (result != ERROR_SUCCESS && result != ERROR_INSUFFICIENT_BUFFER) return 0;
    return count;
}

std::optional<PackageDependencyCalls> system_dependency_calls()
{
    HMODULE kernelbase = GetModuleHandleW(L"kernelbase.dll");
    if (kernelbase == nullptr) return std::nullopt;
    return PackageDependencyCalls{
        find_call<try_create_package_dependency_fn>(kernelbase, "TryCreatePackageDependency"),
        find_call<add_package_dependency_fn>(kernelbase, "AddPackageDependency"),
    };
}

// The values of the dependency calls that ask for nothing special.
constexpr INT32 any_architecture = 0;
constexpr INT32 lifetime_of_process = 0;
constexpr INT32 no_options = 0;
constexpr INT32 default_rank = 0;

// Strings that the dependency calls hand out belong to the process heap.
void free_heap_text(PWSTR text)
{
    if (text != nullptr) HeapFree(GetProcessHeap(), 0, text);
}

// A result that reports success but hands out nothing counts as the invalid-pointer error.
std::string failure_text(HRESULT result)
{
    return hresult_error(FAILED(result) ? result : E_POINTER).text();
}

}  // namespace

RuntimeCalls system_runtime_calls()
{
    return RuntimeCalls{system_installed_packages, system_dependency_calls};
}

bool bind_windows_app_runtime(const RuntimeCalls& calls)
{
    for (const std::string& family : runtime_families()) {
        const std::wstring wide_family = to_wide(family);
        if (calls.installed_packages(wide_family) == 0) continue;

        const std::optional<PackageDependencyCalls> dependency = calls.dependency_calls();
        if (!dependency) continue;
        if (dependency->try_create == nullptr || dependency->add == nullptr) {
            log_info("dynamic package dependencies need Windows 10 2004 or later");
            continue;
        }

        PWSTR dependency_id = nullptr;
        const HRESULT created = dependency->try_create(nullptr, wide_family.c_str(), minimum_runtime_version,
                                                       any_architecture, lifetime_of_process, nullptr, no_options,
                                                       &dependency_id);
        if (FAILED(created) || dependency_id == nullptr) {
            free_heap_text(dependency_id);
            log_info("no runtime for '" + family + "': " + failure_text(created));
            continue;
        }

        // The dependency and its context stay in force for the rest of the process.
        HANDLE context = nullptr;
        PWSTR package_full_name = nullptr;
        const HRESULT added =
            dependency->add(dependency_id, default_rank, no_options, &context, &package_full_name);
        free_heap_text(package_full_name);
        free_heap_text(dependency_id);
        if (FAILED(added)) {
            log_info("add package dependency '" + family + "': " + failure_text(added));
            continue;
        }
        log_info("bound to Windows App Runtime '" + family + "'");
        return true;
    }
    return false;
}

bool choose_front_end(bool packaged, std::string_view ui_lang, const RuntimeCalls& calls)
{
    if (packaged) {
        log_info("running inside a launcher's package; using the Win32 UI");
        return false;
    }
    if (is_rtl_language(ui_lang)) {
        log_info("right-to-left language " + std::string(ui_lang) + "; using the Win32 UI");
        return false;
    }
    if (bind_windows_app_runtime(calls)) return true;
    log_info("no suitable Windows App Runtime; using the Win32 UI");
    return false;
}

bool winui_available()
{
    static const bool available = choose_front_end(is_packaged_process(), ui_language(), platform::runtime_calls());
    return available;
}

bool is_packaged_process()
{
    return platform::packaged_process();
}

bool process_has_package_identity()
{
    using package_full_name_fn = LONG(WINAPI*)(UINT32*, PWSTR);
    const auto package_full_name =
        find_call<package_full_name_fn>(GetModuleHandleW(L"kernel32.dll"), "GetCurrentPackageFullName");
    if (package_full_name == nullptr) return false;
    UINT32 length = 0;
    return package_full_name(&length, nullptr) != APPMODEL_ERROR_NO_PACKAGE;
}

}  // namespace darvane
