/*
 * Creates, places, sizes and fills windows through the Win32 API, taking UTF-8 text and converting
 * it at each call. Sizes come in at 96 dpi: create_main_window() uses them as they are, then
 * size_window_for_dpi() moves the window to the launch monitor, reads the DPI there and returns it
 * for layout_controls(). place_window_on_monitor() reads the process-wide launch point, so that
 * point has to be stored before a window is placed. Controls are found by their id, and an id
 * without a control is passed over.
 */
#include "window/window_win32.h"

#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "error/system_error_win32.h"
#include "process/exe_path_win32.h"

namespace darvane {
namespace {

// Reading the place, moving, and reading it again once more when the move to another monitor
// gave the window another size.
constexpr int placement_passes = 2;

// AdjustWindowRectExForDpi came with Windows 10 1607; looked up so the program still starts
// where it is missing.
using adjust_for_dpi_fn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using dpi_for_window_fn = UINT(WINAPI*)(HWND);

// Gives null both when the module is not loaded and when it lacks the function, so a caller has to
// test the result before calling it. `Fn` must match the real signature, since the cast checks
// nothing.
template <typename Fn>
Fn user32_function(const char* name)
{
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 == nullptr ? nullptr : reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

}  // namespace

LaunchMonitorPoint capture_launch_monitor()
{
    HMONITOR monitor = nullptr;
    if (HWND foreground = GetForegroundWindow()) {
        monitor = MonitorFromWindow(foreground, MONITOR_DEFAULTTONEAREST);
    } else {
        POINT cursor{0, 0};
        if (!GetCursorPos(&cursor)) cursor = {0, 0};
        monitor = MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST);
    }
    MONITORINFO info{};
    // GetMonitorInfoW fails unless cbSize is filled in first.
    info.cbSize = sizeof(info);
    if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) return {};
    const RECT& r = info.rcMonitor;
    // The full rectangle is used here, taskbar included, because the point only has to name the
    // monitor. The work area matters later, in place_window_on_monitor().
    return rectangle_centre(r.left, r.top, r.right, r.bottom);
}

void place_window_on_monitor(HWND window)
{
    const LaunchMonitorPoint point = stored_launch_monitor();
    // The nearest monitor is taken, so a point that lies on no monitor still leads to one.
    HMONITOR monitor = MonitorFromPoint(POINT{point.x, point.y}, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) return;
    const RECT& work = info.rcWork;
    // The size is read anew in each pass, because SetWindowPos can make the window change its own
    // size when it arrives on a monitor with another DPI.
    for (int pass = 0; pass < placement_passes; ++pass) {
        RECT current{};
        if (!GetWindowRect(window, &current)) return;
        const std::int32_t left = centred_edge(work.left, work.right - work.left, current.right - current.left);
        const std::int32_t top = centred_edge(work.top, work.bottom - work.top, current.bottom - current.top);
        // Ends the loop early when the size held. A 600 wide window in a 1280 wide work area goes
        // to 340 in the first pass, and the second finds it there.
        if (left == current.left && top == current.top) return;
        SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

Result<HWND> create_main_window(std::string_view class_name, WNDPROC window_proc, std::string_view title, DWORD style,
                                std::int32_t client_width, std::int32_t client_height, HICON icon)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (instance == nullptr) return last_system_error();
    // Kept in a named variable because window_class holds only a pointer to the characters, which
    // must last through registration and creation.
    const std::wstring wide_class = to_wide(class_name);
    const std::wstring wide_title = to_wide(title);

    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = 0;
    window_class.lpfnWndProc = window_proc;
    window_class.hInstance = instance;
    window_class.hIcon = icon;
    window_class.hIconSm = icon;
    // With no class cursor the pointer would keep the shape it had when it entered the window.
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    window_class.lpszClassName = wide_class.c_str();
    // A class registered before (a second window of the process) is simply used again.
    RegisterClassExW(&window_class);

    // The monitor is not settled yet, so the size is for 96 dpi; size_window_for_dpi() replaces
    // it.
    const WindowSize size = outer_window_size(client_width, client_height, style, USER_DEFAULT_SCREEN_DPI);
    HWND window = CreateWindowExW(0, wide_class.c_str(), wide_title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  size.width, size.height, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return last_system_error();
    if (icon != nullptr && icon != reinterpret_cast<HICON>(static_cast<INT_PTR>(-1))) {
        SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    return window;
}

HWND create_child_control(HWND parent, std::string_view class_name, std::string_view text, DWORD style,
                          std::uint32_t id)
{
    return create_child_control_ex(parent, 0, class_name, text, style, id);
}

HWND create_child_control_ex(HWND parent, DWORD ex_style, std::string_view class_name, std::string_view text,
                             DWORD style, std::uint32_t id)
{
    // For a child window the menu parameter carries the control's id, by which GetDlgItem finds it
    // later. The converted strings are temporaries that live until the call has returned.
    return CreateWindowExW(ex_style, to_wide(class_name).c_str(), to_wide(text).c_str(), style | WS_CHILD, 0, 0, 0, 0,
                           parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleW(nullptr),
                           nullptr);
}

void init_common_controls()
{
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    // Registers the class "msctls_progress32", so this has to run before a progress bar is
    // created.
    controls.dwICC = ICC_PROGRESS_CLASS;
    InitCommonControlsEx(&controls);
}

void set_control_text(HWND window, std::uint32_t id, std::string_view text)
{
    if (HWND control = GetDlgItem(window, static_cast<int>(id))) SetWindowTextW(control, to_wide(text).c_str());
}

void set_control_font(HWND window, std::uint32_t id, HFONT font)
{
    // The control uses the font without owning it, so the font has to outlive that use. TRUE
    // redraws the control at once.
    if (HWND control = GetDlgItem(window, static_cast<int>(id)))
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void set_progress(HWND window, std::uint32_t id, std::int32_t position)
{
    HWND bar = GetDlgItem(window, static_cast<int>(id));
    if (bar == nullptr) return;
    // The range goes first because the bar clamps a position to its current range: in 0..100, a
    // position of 5000 would end up as 100.
    SendMessageW(bar, PBM_SETRANGE32, 0, progress_range);
    SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void post_window_message(HWND window, UINT message)
{
    // Returns without waiting for the window to handle the message.
    PostMessageW(window, message, 0, 0);
}

HFONT create_font(std::string_view face, std::int32_t height, std::int32_t weight)
{
    // The height is passed on unscaled, so a caller scales it for the DPI first. A positive height
    // measures the whole cell, a negative one the characters alone. The caller owns the font and
    // frees it with DeleteObject.
    return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, to_wide(face).c_str());
}

HICON load_exe_icon()
{
    const Result<std::filesystem::path> exe = current_exe_path();
    if (!exe) return nullptr;
    return ExtractIconW(GetModuleHandleW(nullptr), exe->c_str(), 0);
}

WindowSize outer_window_size(std::int32_t client_width, std::int32_t client_height, DWORD style, std::uint32_t dpi)
{
    RECT rect{0, 0, client_width, client_height};
    // Looked up once, on the first call, and kept for the life of the process, also when the
    // result is null.
    static const auto adjust = user32_function<adjust_for_dpi_fn>("AdjustWindowRectExForDpi");
    if (adjust == nullptr || !adjust(&rect, style, FALSE, 0, dpi)) rect = RECT{0, 0, client_width, client_height};
    // Adding the frame moves left and top below zero, so the size is the difference of the edges
    // and not right and bottom alone.
    return {rect.right - rect.left, rect.bottom - rect.top};
}

std::uint32_t size_window_for_dpi(HWND window, std::int32_t client_width, std::int32_t client_height, DWORD style)
{
    // The window has to be on its monitor before the DPI is read, since the DPI depends on the
    // monitor. The second placement is needed because the new size shifts the centre.
    place_window_on_monitor(window);
    static const auto dpi_for_window = user32_function<dpi_for_window_fn>("GetDpiForWindow");
    std::uint32_t dpi = dpi_for_window == nullptr ? 0 : dpi_for_window(window);
    // 0 means that the function is missing or failed; the layout then stays at its 96-dpi size.
    if (dpi == 0) dpi = USER_DEFAULT_SCREEN_DPI;
    // The client size is scaled first and the frame is added for the same DPI. At 120 dpi a client
    // area of 300 by 200 becomes 375 by 250 before the frame is added.
    const WindowSize size =
        outer_window_size(scale_for_dpi(client_width, dpi), scale_for_dpi(client_height, dpi), style, dpi);
    SetWindowPos(window, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER);
    place_window_on_monitor(window);
    return dpi;
}

void layout_controls(HWND window, std::uint32_t dpi, std::span<const ControlLayout> entries)
{
    for (const ControlLayout& entry : entries) {
        HWND control = GetDlgItem(window, static_cast<int>(entry.id));
        if (control == nullptr) continue;
        // Each value is scaled from the 96-dpi entry, so repeated DPI changes do not add up
        // rounding errors.
        MoveWindow(control, scale_for_dpi(entry.x, dpi), scale_for_dpi(entry.y, dpi), scale_for_dpi(entry.width, dpi),
                   scale_for_dpi(entry.height, dpi), TRUE);
    }
}

std::uint32_t apply_dpi_change(HWND window, WPARAM wparam, const RECT& suggested)
{
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Both words of wparam carry the same DPI for this message. Controls and fonts are not touched
    // here; the caller can pass the result to layout_controls().
    return HIWORD(wparam);
}

}  // namespace darvane
