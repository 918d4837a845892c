// The window helpers on real windows of the Wine desktop (needs a display).
#include "window/window_win32.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace darvane {
namespace {

// Without WS_VISIBLE the window stays hidden unless a test shows it.
constexpr DWORD test_style = WS_CAPTION | WS_SYSMENU;

class WindowHelpers : public testing::Test {
protected:
    void SetUp() override
    {
        init_common_controls();
        // Each test asks for the same class name. From the second test in a process on, the class
        // is already registered and create_main_window() uses it again.
        Result<HWND> created = create_main_window("DarvaneWindowHelpersTest", DefWindowProcW, "helpers", test_style,
                                                  300, 200, nullptr);
        // The skip returns from SetUp() with window_ still null, which is why TearDown() tests it
        // before destroying.
        if (!created) GTEST_SKIP() << "no desktop to create windows on: " << created.error().text();
        window_ = *created;
        // This counts only when nothing was stored earlier in the process. (0, 0) is the top left
        // corner of the primary monitor, the same point that work_area() asks about.
        set_launch_monitor(0, 0);
    }
    void TearDown() override
    {
        if (window_ != nullptr) DestroyWindow(window_);
    }

    RECT work_area() const
    {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTONEAREST), &info);
        return info.rcWork;
    }

    // A child's rectangle in the parent's client coordinates.
    RECT child_rect(std::uint32_t id) const
    {
        RECT rect{};
        GetWindowRect(GetDlgItem(window_, static_cast<int>(id)), &rect);
        // The two corners of the RECT are passed as an array of two POINTs, hence the cast and the
        // count 2.
        MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    HWND window_ = nullptr;
};

TEST_F(WindowHelpers, MainWindowHasTheClientSizeAsked)
{
    RECT client{};
    GetClientRect(window_, &client);
    // A client rectangle starts at (0, 0), so right and bottom are its width and height.
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 200);
}

TEST_F(WindowHelpers, PlacesTheWindowInTheMiddleOfTheWorkArea)
{
    place_window_on_monitor(window_);
    RECT placed{};
    GetWindowRect(window_, &placed);
    const RECT work = work_area();
    EXPECT_EQ(placed.left, centred_edge(work.left, work.right - work.left, placed.right - placed.left));
    EXPECT_EQ(placed.top, centred_edge(work.top, work.bottom - work.top, placed.bottom - placed.top));
}

TEST_F(WindowHelpers, WindowWiderThanTheWorkAreaStandsAtItsLeftEdge)
{
    const RECT work = work_area();
    // The window gets wider than the work area, so the free room is negative and centred_edge()
    // has to fall back to the start of the span.
    SetWindowPos(window_, nullptr, 0, 0, work.right - work.left + 400, 100, SWP_NOMOVE | SWP_NOZORDER);
    place_window_on_monitor(window_);
    RECT placed{};
    GetWindowRect(window_, &placed);
    EXPECT_EQ(placed.left, work.left);
}

TEST_F(WindowHelpers, LaysControlsOutScaledToTheDpi)
{
    create_child_control(window_, "STATIC", "a", WS_VISIBLE, 7);
    // The entry for 99 has to be passed over without an error.
    const ControlLayout layout[] = {{7, 10, 20, 100, 30}, {99, 1, 1, 1, 1}};  // 99 does not exist
    layout_controls(window_, 144, layout);
    RECT at_144 = child_rect(7);
    EXPECT_EQ(at_144.left, 15);
    EXPECT_EQ(at_144.top, 30);
    EXPECT_EQ(at_144.right - at_144.left, 150);
    EXPECT_EQ(at_144.bottom - at_144.top, 45);
    // The second layout starts from the 96-dpi entries again and not from the places at 144 dpi:
    // the height is 30 * 120 / 96 = 37.5, cut to 37.
    layout_controls(window_, 120, layout);
    RECT at_120 = child_rect(7);
    EXPECT_EQ(at_120.left, 12);
    EXPECT_EQ(at_120.top, 25);
    EXPECT_EQ(at_120.right - at_120.left, 125);
    EXPECT_EQ(at_120.bottom - at_120.top, 37);
}

TEST_F(WindowHelpers, ProgressIsAFractionOfTenThousandWhateverTheBarsRange)
{
    HWND bar = create_child_control(window_, "msctls_progress32", "", WS_VISIBLE, 8);
    ASSERT_NE(bar, nullptr);
    // The bar first gets a range that does not contain 5000. If set_progress() left the range
    // alone, the position would stop at 100.
    SendMessageW(bar, PBM_SETRANGE32, 0, 100);
    set_progress(window_, 8, 5000);
    // PBM_GETRANGE returns the low limit for TRUE and the high limit for FALSE.
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, TRUE, 0), 0);
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, FALSE, 0), progress_range);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 5000);
}

TEST_F(WindowHelpers, ControlTextsAreUtf16)
{
    create_child_control(window_, "STATIC", "", WS_VISIBLE, 9);
    // The bytes are UTF-8: one character of two bytes and two of three bytes, each of which
    // becomes a single UTF-16 unit in the control.
    set_control_text(window_, 9, "Entfernen \xc3\xbc \xe2\x86\x92 \xe6\x97\xa5");
    wchar_t text[64] = {};
    GetWindowTextW(GetDlgItem(window_, 9), text, 64);
    EXPECT_STREQ(text, L"Entfernen \u00fc \u2192 \u65e5");
}

}  // namespace
}  // namespace darvane
