// A second start of the whole program while the first one's window is open: refused, and,
// unless silent, the first window is brought back to the user, who meanwhile has another
// program in front or has minimised it.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "program_fixture_win32.h"
#include "window_probe_win32.h"

namespace darvane {
namespace {

using namespace std::chrono_literals;
using namespace testing_tools;

constexpr int id_no = 1006;

// A window of this test process that takes the foreground once, as another program that the
// user turned to; it answers its messages until it is destroyed. When the window cannot be made,
// `shown()` is false and the thread has ended.
class OtherProgramInFront {
public:
    OtherProgramInFront()
    {
        std::promise<bool> made;
        std::future<bool> made_answer = made.get_future();
        thread_ = std::thread([this, made = std::move(made)]() mutable {
            HWND own = CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                       200, nullptr, nullptr, nullptr, nullptr);
            if (own != nullptr) SetForegroundWindow(own);
            made.set_value(own != nullptr);
            if (own == nullptr) return;
            while (!stop_) {
                MSG message;
                while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
                std::this_thread::sleep_for(5ms);
            }
            DestroyWindow(own);
        });
        shown_ = made_answer.get();
    }
    ~OtherProgramInFront()
    {
        stop_ = true;
        thread_.join();
    }
    bool shown() const { return shown_; }

private:
    bool shown_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

std::string window_state(HWND window)
{
    return std::string(IsIconic(window) ? "minimised" : "not minimised") +
           (GetForegroundWindow() == window ? ", in front" : ", not in front");
}

struct SecondStartCase {
    const char* name;
    bool minimised;
    std::vector<std::string> arguments;
    bool brought_forward;
};

void PrintTo(const SecondStartCase& c, std::ostream* out)
{
    *out << c.name;
}

class SecondStart : public testing::TestWithParam<SecondStartCase> {
protected:
    void SetUp() override
    {
        if (!has_desktop()) GTEST_SKIP() << "no desktop";
        SetEnvironmentVariableW(L"DARVANE_TEST_ADMIN", L"1");
        SetEnvironmentVariableW(L"DARVANE_LANG", L"en");
    }
};

TEST_P(SecondStart, IsRefusedAndShowsTheFirstWindowUnlessSilent)
{
    const SecondStartCase& c = GetParam();
    FixtureInstallation fixture(std::string("Second") + c.name);
    ProgramRun first = start_program(fixture.program(), {});
    ASSERT_TRUE(first.process);
    HWND window = wait_for_window(first.process_id, L"UninstallerWnd", window_limit);
    ASSERT_NE(window, nullptr);

    OtherProgramInFront other;
    ASSERT_TRUE(other.shown()) << "the other program's window was not made";
    if (c.minimised) ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(wait_until([&] { return GetForegroundWindow() != window && IsIconic(window) == c.minimised; },
                           window_limit))
        << window_state(window);

    ProgramRun second = start_program(fixture.program(), c.arguments);
    ASSERT_TRUE(second.process);
    EXPECT_EQ(second.wait(exit_limit), 0u);
    EXPECT_TRUE(contains(read_log(fixture.product(), second.process_id),
                         "WARN  refused: another uninstall is already running for this product"));
    if (c.brought_forward) {
        EXPECT_TRUE(wait_until([&] { return !IsIconic(window) && GetForegroundWindow() == window; }, window_limit))
            << window_state(window);
    } else {
        std::this_thread::sleep_for(500ms);
        EXPECT_TRUE(IsIconic(window)) << window_state(window);
        EXPECT_NE(GetForegroundWindow(), window);
    }

    // The first start goes on as before: the user may still decline.
    press_button(window, id_no);
    EXPECT_EQ(first.wait(exit_limit), 0u);
    EXPECT_TRUE(fixture.installed_parts_present());
}

INSTANTIATE_TEST_SUITE_P(
    FirstWindows, SecondStart,
    testing::Values(SecondStartCase{"MinimisedIsRestoredAndComesToTheFront", true, {}, true},
                    SecondStartCase{"BehindAnotherProgramComesToTheFront", false, {}, true},
                    // A silent start has no window to offer and looks for none.
                    SecondStartCase{"MinimisedStaysSoForASilentStart", true, {"--silent"}, false}),
    [](const testing::TestParamInfo<SecondStartCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace darvane
