#include "main/relaunch_win32.h"

#include <windows.h>

#include <exdisp.h>
#include <servprov.h>
#include <shldisp.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>
#include <string_view>

#include "error/system_error_win32.h"
#include "error/utf.h"
#include "main/com_win32.h"
#include "main/finalize_args.h"
#include "main/platform.h"
#include "process/exe_path_win32.h"
#include "window/launch_monitor.h"

namespace darvane {
namespace {

// {9BA05972-F6A8-11CF-A442-00A0C90A8F39}: the shell windows collection of the running Explorer.
constexpr CLSID clsid_shell_windows = {0x9BA05972, 0xF6A8, 0x11CF, {0xA4, 0x42, 0x00, 0xA0, 0xC9, 0x0A, 0x8F, 0x39}};
constexpr IID iid_shell_windows = {0x85CB6900, 0x4D95, 0x11CF, {0x96, 0x0C, 0x00, 0x80, 0xC7, 0xF4, 0xEE, 0x85}};
constexpr IID iid_service_provider = {0x6D5140C1, 0x7436, 0x11CE, {0x80, 0x34, 0x00, 0xAA, 0x00, 0x60, 0x09, 0xFA}};
constexpr GUID sid_top_level_browser = {0x4C96BE40, 0x915C, 0x11CF, {0x99, 0xD3, 0x00, 0xAA, 0x00, 0x4A, 0xE8, 0x37}};
constexpr IID iid_shell_browser = {0x000214E2, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID iid_dispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID iid_shell_folder_view_dual = {0xE7A1AF80, 0x4D96, 0x11CF, {0x96, 0x0C, 0x00, 0x80, 0xC7, 0xF4, 0xEE, 0x85}};
constexpr IID iid_shell_dispatch2 = {0xA4C6892C, 0x3BA9, 0x11D2, {0x9D, 0xEA, 0x00, 0xC0, 0x4F, 0xB1, 0x61, 0x62}};

// The desktop folder as a location of the shell windows collection.
constexpr LONG desktop_folder = 0;

// Makes one call of the chain, unless the test build of the program has chosen it to fail (it
// then fails with E_FAIL without being made). The steps are named as the test build names them.
template <typename Call>
HRESULT attempt(std::string_view step, Call&& call)
{
    if (platform::relaunch_step_fails(step)) return E_FAIL;
    return call();
}

// A call's failure, or a success that handed out no interface, as the error of its step;
// without a context when the step adds none.
Result<void> check(HRESULT result, bool handed_out, const char* context)
{
    if (SUCCEEDED(result) && handed_out) return {};
    Error error = hresult_error(FAILED(result) ? result : E_POINTER);
    if (context != nullptr) error.context(context);
    return error;
}

// Steps after COM has been entered; every interface and VARIANT here is released before the
// caller leaves the apartment.
Result<void> shell_execute_through_desktop(const std::wstring& file, const std::wstring& arguments)
{
    com_ptr<IShellWindows> windows;
    HRESULT result = attempt("connect", [&] {
        return CoCreateInstance(clsid_shell_windows, nullptr, CLSCTX_LOCAL_SERVER, iid_shell_windows,
                                windows.put_void());
    });
    if (Result<void> ok = check(result, bool(windows), "connect to desktop Explorer"); !ok) return ok;

    com_ptr<IDispatch> desktop;
    unique_variant location(desktop_folder);
    unique_variant root;
    LONG desktop_window = 0;
    result = attempt("find", [&] {
        return windows->FindWindowSW(location.get(), root.get(), SWC_DESKTOP, &desktop_window, SWFO_NEEDDISPATCH,
                                     desktop.put());
    });
    if (Result<void> ok = check(result, bool(desktop), "find Explorer desktop"); !ok) return ok;

    com_ptr<IServiceProvider> services;
    result = attempt("service-provider",
                     [&] { return desktop->QueryInterface(iid_service_provider, services.put_void()); });
    if (Result<void> ok = check(result, bool(services), nullptr); !ok) return ok;
    com_ptr<IShellBrowser> browser;
    result = attempt("browser", [&] {
        return services->QueryService(sid_top_level_browser, iid_shell_browser, browser.put_void());
    });
    if (Result<void> ok = check(result, bool(browser), "get desktop browser"); !ok) return ok;

    com_ptr<IShellView> view;
    result = attempt("view", [&] { return browser->QueryActiveShellView(view.put()); });
    if (Result<void> ok = check(result, bool(view), "get desktop view"); !ok) return ok;

    com_ptr<IDispatch> background;
    result = attempt("automation",
                     [&] { return view->GetItemObject(SVGIO_BACKGROUND, iid_dispatch, background.put_void()); });
    if (Result<void> ok = check(result, bool(background), "get desktop automation"); !ok) return ok;

    com_ptr<IShellFolderViewDual> folder;
    result = attempt("folder",
                     [&] { return background->QueryInterface(iid_shell_folder_view_dual, folder.put_void()); });
    if (Result<void> ok = check(result, bool(folder), "get desktop folder"); !ok) return ok;

    com_ptr<IDispatch> application;
    result = attempt("application", [&] { return folder->get_Application(application.put()); });
    if (Result<void> ok = check(result, bool(application), nullptr); !ok) return ok;
    com_ptr<IShellDispatch2> shell;
    result = attempt("shell",
                     [&] { return application->QueryInterface(iid_shell_dispatch2, shell.put_void()); });
    if (Result<void> ok = check(result, bool(shell), "get Explorer shell"); !ok) return ok;

    unique_bstr file_text(file);
    unique_variant argument_text(std::wstring_view{arguments});
    unique_variant folder_choice;
    unique_variant operation(std::wstring_view{L"open"});
    unique_variant show(LONG{SW_SHOWNORMAL});
    result = attempt("launch", [&] {
        return shell->ShellExecute(file_text.get(), *argument_text, *folder_choice, *operation, *show);
    });
    return check(result, true, "launch through Explorer");
}

}  // namespace

Result<void> relaunch_via_explorer()
{
    Result<std::filesystem::path> exe = current_exe_path();
    if (!exe) return std::move(exe).error();
    const std::wstring arguments = to_wide(monitor_point_arg(stored_launch_monitor()));
    const std::string outer = "relaunch " + path_to_utf8(*exe) + " through Explorer";

    // A thread already in another apartment model refuses; COM is then not left either.
    com_apartment apartment(attempt("com", [] { return CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }));
    if (FAILED(apartment.result())) return hresult_error(apartment.result()).context(outer);
    return shell_execute_through_desktop(exe->wstring(), arguments).context(outer);
}

}  // namespace darvane
