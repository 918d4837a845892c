// Thin Win32 helpers shared by the uninstaller's windows: the launch monitor as the system
// reports it, centring on that monitor, the main window and its child controls, fonts, the
// progress bar and the scaling of 96-dpi layouts to the window's DPI. Failures are returned
// where a caller acts on them and otherwise ignored, as each function says.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string_view>

#include "error/error.h"
#include "window/launch_monitor.h"

namespace darvane {

// The centre of the monitor the user is working on: the monitor of the foreground window, or
// of the cursor when there is none. (0, 0) when the system gives no monitor information.
LaunchMonitorPoint capture_launch_monitor();

// Centres `window` on the work area of the monitor nearest to the stored launch monitor,
// without resizing or activating it. A second pass corrects the place when moving to another
// monitor changed the window's size.
void place_window_on_monitor(HWND window);

// Registers `class_name` (an existing class of that name is reused) and creates a top-level
// window of the client size at 96 dpi, at the default position. `icon` may be null.
Result<HWND> create_main_window(std::string_view class_name, WNDPROC window_proc, std::string_view title, DWORD style,
                                std::int32_t client_width, std::int32_t client_height, HICON icon);

// A child control of size 0 at (0, 0), laid out later; null on failure.
HWND create_child_control(HWND parent, std::string_view class_name, std::string_view text, DWORD style,
                          std::uint32_t id);
HWND create_child_control_ex(HWND parent, DWORD ex_style, std::string_view class_name, std::string_view text,
                             DWORD style, std::uint32_t id);

void init_common_controls();
void set_control_text(HWND window, std::uint32_t id, std::string_view text);
void set_control_font(HWND window, std::uint32_t id, HFONT font);

// The progress bar's range is always 0..progress_range, set anew on every call.
inline constexpr std::int32_t progress_range = 10000;
void set_progress(HWND window, std::uint32_t id, std::int32_t position);

// Posts `message` with both parameters 0; callable from any thread.
void post_window_message(HWND window, UINT message);

HFONT create_font(std::string_view face, std::int32_t height, std::int32_t weight);

// The first icon of the running program's file; null when there is none.
HICON load_exe_icon();

struct WindowSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The window size that gives this client size for the style at `dpi`.
WindowSize outer_window_size(std::int32_t client_width, std::int32_t client_height, DWORD style, std::uint32_t dpi);

// Centres the window, sizes it for its DPI so the client area is the 96-dpi size scaled, centres
// it again and returns the DPI.
std::uint32_t size_window_for_dpi(HWND window, std::int32_t client_width, std::int32_t client_height, DWORD style);

// One child control's place in units of 96 dots per inch.
struct ControlLayout {
    std::uint32_t id = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Moves each existing child to its place scaled to `dpi`.
void layout_controls(HWND window, std::uint32_t dpi, std::span<const ControlLayout> entries);

// For WM_DPICHANGED: takes the system's suggested rectangle and returns the new DPI.
std::uint32_t apply_dpi_change(HWND window, WPARAM wparam, const RECT& suggested);

}  // namespace darvane
