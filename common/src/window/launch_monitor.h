// The launch monitor: the monitor on which the user started the program, remembered once per
// process and handed on to every copy of the program that opens a window, so that all of its
// windows appear where the user is looking. On the command line it is the text "x,y" of the
// centre of that monitor's full rectangle. This half is plain arithmetic; the Win32 half is in
// window_win32.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace darvane {

struct LaunchMonitorPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const LaunchMonitorPoint&, const LaunchMonitorPoint&) = default;
};

// "x,y": two signed decimal numbers, one comma, no spaces. The error is a text, as the
// command-line parser shows it.
std::variant<LaunchMonitorPoint, std::string> parse_monitor_point(std::string_view text);
std::string monitor_point_text(LaunchMonitorPoint point);

// Stores the point on the first call only (thread-safe); later calls change nothing.
void set_launch_monitor(std::int32_t x, std::int32_t y);
// The stored point, (0, 0) before any store.
LaunchMonitorPoint stored_launch_monitor();

// Sizes given in units of 96 dots per inch, scaled to `dpi`: value * dpi / 96, truncated
// toward zero.
std::int32_t scale_for_dpi(std::int32_t value, std::uint32_t dpi);

// The left (or top) edge that centres `size` in the span [start, start + available): half of
// the free room, truncated toward zero, never negative.
std::int32_t centred_edge(std::int32_t start, std::int32_t available, std::int32_t size);

// The centre of a rectangle: left plus half the width, top plus half the height, each half
// truncated toward zero.
LaunchMonitorPoint rectangle_centre(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

}  // namespace darvane
