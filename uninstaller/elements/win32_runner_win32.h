// The runner that shows a component as a real Win32 window: the view's element tree is laid out
// in device-independent pixels, scaled to the window's DPI (dpi / 96, truncating) and drawn with
// GDI; buttons are owner-drawn child controls, so a click or a WM_COMMAND with their id presses
// them. Messages that other threads send wake the window's thread with a posted message, and
// each one is handed to the component there.
#pragma once

#include "elements/component.h"
#include "error/error.h"
#include "window/window_win32.h"

namespace darvane::elements {

inline constexpr const char* element_window_class = "DarvaneElementWindow";

// How the runner makes its top-level window; tests put one in that fails.
using MainWindowMaker = decltype(&create_main_window);

// Mounts the component, shows its window and runs the thread's message loop until the window
// is destroyed. The error: the window could not be made, or the component failed the run.
Result<void> run_win32(Host& host, MainWindowMaker make_window = create_main_window);

}  // namespace darvane::elements
