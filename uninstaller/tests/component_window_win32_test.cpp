// The whole program with the component window: the test build told that the runtime is usable,
// started on fixture installations, its window found, read and pressed from here.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "error/utf.h"
#include "program_fixture_win32.h"
#include "window_probe_win32.h"

namespace darvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testing_tools;

constexpr auto exit_limit = 60s;
constexpr auto window_limit = 20s;
constexpr const wchar_t* component_class = L"DarvaneElementWindow";

class ComponentProgram : public testing::Test {
protected:
    void SetUp() override
    {
        if (!testing_tools::has_desktop()) GTEST_SKIP() << "no desktop";
        SetEnvironmentVariableW(L"DARVANE_TEST_ADMIN", L"1");
        SetEnvironmentVariableW(L"DARVANE_TEST_WINUI", L"1");
        SetEnvironmentVariableW(L"DARVANE_LANG", L"en");
    }
    void TearDown() override
    {
        SetEnvironmentVariableW(L"DARVANE_TEST_WINUI", nullptr);
        SetEnvironmentVariableW(L"DARVANE_TEST_PLUGIN_PAUSE_MS", nullptr);
    }
};

TEST_F(ComponentProgram, YesInTheComponentWindowRemovesTheWholeInstallation)
{
    FixtureInstallation fixture("ComponentProduct");
    ProgramRun run = start_program(fixture.program(), {});
    ASSERT_TRUE(run.process);
    HWND window = wait_for_window(run.process_id, component_class, window_limit);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window_text(window), "Uninstall ComponentProduct");
    EXPECT_EQ(child_text(window, IDYES), "Yes, uninstall");
    EXPECT_EQ(child_text(window, IDNO), "No");
    EXPECT_EQ(wait_for_window(run.process_id, L"UninstallerWnd", 0ms), nullptr);
    EXPECT_TRUE(fixture.installed_parts_present());

    press_button(window, IDYES);
    EXPECT_EQ(run.wait(exit_limit), 0u);
    ASSERT_TRUE(wait_for_log_line(fixture.product(), run.process_id, finalize_complete, exit_limit));
    const std::string log = read_log(fixture.product(), run.process_id);
    EXPECT_EQ(fixture.installed_parts_left(), "") << log;
    EXPECT_TRUE(fixture.neighbours_intact());
    EXPECT_FALSE(contains(log, "using the Win32 UI")) << log;
    EXPECT_FALSE(contains(log, "WinUI")) << log;
}

TEST_F(ComponentProgram, NoLeavesTheInstallationAsItWas)
{
    FixtureInstallation fixture("ComponentDeclined");
    ProgramRun run = start_program(fixture.program(), {});
    HWND window = wait_for_window(run.process_id, component_class, window_limit);
    ASSERT_NE(window, nullptr);
    press_button(window, IDNO);
    EXPECT_EQ(run.wait(exit_limit), 0u);
    EXPECT_TRUE(fixture.installed_parts_present());
}

// A removal held running by a plug-in that pauses, with its component window.
struct PausedRemoval {
    ProgramRun run;
    HWND window = nullptr;
};

// Starts the program on `fixture` (whose plug-in pauses), presses Yes and waits until the plug-in
// runs; no window when the program got no further.
PausedRemoval start_paused_removal(const FixtureInstallation& fixture)
{
    PausedRemoval removal{start_program(fixture.program(), {})};
    HWND window = wait_for_window(removal.run.process_id, component_class, window_limit);
    if (window == nullptr) {
        ADD_FAILURE() << "no component window";
        return removal;
    }
    press_button(window, IDYES);
    if (!wait_for_log_line(fixture.product(), removal.run.process_id, "[plugin] entry down", exit_limit)) {
        ADD_FAILURE() << "the plug-in did not run: " << read_log(fixture.product(), removal.run.process_id);
        return removal;
    }
    removal.window = window;
    return removal;
}

// The close button's command and a close message, as the user's clicks and Alt+F4 send them.
void ask_to_close(HWND window)
{
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    PostMessageW(window, WM_CLOSE, 0, 0);
}

// The program ends with its job done and its finalize copy leaves nothing of the installation.
void expect_removed_whole(const FixtureInstallation& fixture, PausedRemoval& removal)
{
    EXPECT_EQ(removal.run.wait(exit_limit), 0u);
    const bool finalized = wait_for_log_line(fixture.product(), removal.run.process_id, finalize_complete, exit_limit);
    const std::string log = read_log(fixture.product(), removal.run.process_id);
    EXPECT_TRUE(finalized) << log;
    EXPECT_EQ(fixture.installed_parts_left(), "") << log;
}

// A plug-in that pauses keeps the removal running while the window is asked to close, by its
// close command and by messages posted from this other process; it closes only when done.
TEST_F(ComponentProgram, WhileTheRemovalRunsTheWindowStaysUntilTheJobEnds)
{
    SetEnvironmentVariableW(L"DARVANE_TEST_PLUGIN_PAUSE_MS", L"3000");
    FixtureInstallation fixture("ComponentPaused", {.plugin_dll = test_plugin_dll()});
    PausedRemoval removal = start_paused_removal(fixture);
    ASSERT_NE(removal.window, nullptr);
    ask_to_close(removal.window);
    for (UINT foreign = WM_APP; foreign <= WM_APP + 0x40; ++foreign) PostMessageW(removal.window, foreign, 0, 0);
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(IsWindow(removal.window));
    expect_removed_whole(fixture, removal);
}

// A window of this test process that takes the foreground again and again while it lives, as
// another program the user works in would: the component window is then never the active one.
class ForegroundThief {
public:
    ForegroundThief()
    {
        thread_ = std::thread([this] {
            HWND own = CreateWindowExW(0, L"STATIC", L"elsewhere", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                       nullptr, nullptr, nullptr, nullptr);
            while (!stop_) {
                SetForegroundWindow(own);
                SetActiveWindow(own);
                MSG message;
                while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
                std::this_thread::sleep_for(2ms);
            }
            DestroyWindow(own);
        });
    }
    ~ForegroundThief()
    {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Closing is refused during the removal also when the window never was the active one.
TEST_F(ComponentProgram, AWindowThatIsNeverActiveStillStaysUntilTheJobEnds)
{
    SetEnvironmentVariableW(L"DARVANE_TEST_PLUGIN_PAUSE_MS", L"3000");
    FixtureInstallation fixture("ComponentInactive", {.plugin_dll = test_plugin_dll()});
    ForegroundThief thief;
    std::this_thread::sleep_for(200ms);
    PausedRemoval removal = start_paused_removal(fixture);
    ASSERT_NE(removal.window, nullptr);
    EXPECT_NE(GetForegroundWindow(), removal.window);
    ask_to_close(removal.window);
    expect_removed_whole(fixture, removal);
}

}  // namespace
}  // namespace darvane
