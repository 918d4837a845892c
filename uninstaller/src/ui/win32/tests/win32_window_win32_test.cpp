// The Win32 window run on a thread of this test, driven by messages from the test's thread as
// a user's clicks would reach it (needs a display).
#include "ui/win32/win32_window_win32.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "error/system_error_win32.h"
#include "error/unique_handle_win32.h"
#include "process/exe_path_win32.h"
#include "window_probe_win32.h"

namespace darvane {
namespace {

using namespace std::chrono_literals;
using testing_tools::has_desktop;
constexpr auto wait_limit = 10s;

bool wait_until(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + wait_limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

std::string control_text(HWND window, std::uint32_t id)
{
    wchar_t text[1024] = {};
    GetWindowTextW(GetDlgItem(window, static_cast<int>(id)), text, 1024);
    return from_wide(text);
}

bool visible(HWND window, std::uint32_t id)
{
    return IsWindowVisible(GetDlgItem(window, static_cast<int>(id))) != FALSE;
}

// A window run on its own thread; the test talks to it through messages only.
class RunningWindow {
public:
    explicit RunningWindow(UiRequest request)
        : done_(std::async(std::launch::async, [request = std::move(request)]() mutable {
              return run_win32_window(std::move(request));
          }))
    {
        // The window is shown once its controls are made and laid out.
        // Only a window of this process: other tests may show the same window class meanwhile.
        window_ = testing_tools::wait_for_window(GetCurrentProcessId(), L"UninstallerWnd", wait_limit);
    }
    ~RunningWindow()
    {
        if (IsWindow(window_)) PostMessageW(window_, WM_CLOSE, 0, 0);
    }
    HWND window() const { return window_; }
    bool closed_by_itself() { return done_.wait_for(wait_limit) == std::future_status::ready && !IsWindow(window_); }
    bool returned_within(std::chrono::milliseconds limit) { return done_.wait_for(limit) == std::future_status::ready; }
    void click(std::uint32_t id) { SendMessageW(GetDlgItem(window_, static_cast<int>(id)), BM_CLICK, 0, 0); }

private:
    std::future<bool> done_;
    HWND window_ = nullptr;
};

// A job that reports one step and then waits until the test lets it end.
struct HeldJob {
    std::atomic<int> runs{0};
    std::atomic<bool> finished{false};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();

    UiJob job()
    {
        return [this](const ProgressSink& sink) {
            ++runs;
            sink(3, 7, "Removing bin\\tool.dll");
            released.wait();
            sink(7, 7, "Done");
            finished = true;
        };
    }
};

// Posts `message` to `window` from a program of its own; its exit code.
DWORD post_from_another_process(HWND window, UINT message)
{
    const std::filesystem::path tool = current_exe_path()->parent_path() / L"tests" / L"post_message_tool.exe";
    std::wstring command = L"\"" + tool.wstring() + L"\" " +
                           std::to_wstring(reinterpret_cast<INT_PTR>(window)) + L" " + std::to_wstring(message);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return GetLastError() | 0x10000000u;
    unique_handle process(info.hProcess);
    unique_handle thread(info.hThread);
    WaitForSingleObject(process.get(), 30000);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process.get(), &code);
    return code;
}

UiRequest confirm_request(UiJob job)
{
    return UiRequest{"Uninstall Acme Tool", "Version 2.1.0", "Are you sure?", std::move(job), false};
}

UiRequest auto_start_request(UiJob job)
{
    UiRequest request = confirm_request(std::move(job));
    request.auto_start = true;
    return request;
}

class Win32Window : public testing::Test {
protected:
    void SetUp() override
    {
        if (!testing_tools::has_desktop()) GTEST_SKIP() << "no desktop";
    }
};

TEST_F(Win32Window, AsksFirstThenShowsTheProgressOfTheJobAndClosesWhenItEnds)
{
    HeldJob held;
    RunningWindow running(confirm_request(held.job()));
    HWND window = running.window();
    ASSERT_NE(window, nullptr);

    wchar_t title[128] = {};
    GetWindowTextW(window, title, 128);
    EXPECT_STREQ(title, L"Uninstall Acme Tool");
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 600);
    EXPECT_EQ(client.bottom, 360);
    EXPECT_EQ(control_text(window, id_title), "Uninstall Acme Tool");
    EXPECT_EQ(control_text(window, id_subtitle), "Version 2.1.0");
    EXPECT_EQ(control_text(window, id_confirm), "Are you sure?");
    EXPECT_EQ(control_text(window, id_yes), "Yes, uninstall");
    EXPECT_EQ(control_text(window, id_no), "No");
    EXPECT_TRUE(visible(window, id_confirm) && visible(window, id_yes) && visible(window, id_no));
    EXPECT_FALSE(visible(window, id_progress) || visible(window, id_status));
    EXPECT_EQ(held.runs, 0);

    running.click(id_yes);
    EXPECT_FALSE(visible(window, id_confirm) || visible(window, id_yes) || visible(window, id_no));
    EXPECT_TRUE(visible(window, id_progress) && visible(window, id_status));
    ASSERT_TRUE(wait_until([&] { return control_text(window, id_status) == "Removing bin\\tool.dll"; }));
    EXPECT_EQ(SendMessageW(GetDlgItem(window, id_progress), PBM_GETPOS, 0, 0), 4285);

    // The close button does nothing while the job runs.
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window));

    held.release.set_value();
    EXPECT_TRUE(running.closed_by_itself());
    EXPECT_TRUE(held.finished);
    EXPECT_EQ(held.runs, 1);
}

TEST_F(Win32Window, NoClosesTheWindowWithoutRunningTheJob)
{
    HeldJob held;
    RunningWindow running(confirm_request(held.job()));
    ASSERT_NE(running.window(), nullptr);
    running.click(id_no);
    EXPECT_TRUE(running.closed_by_itself());
    EXPECT_EQ(held.runs, 0);
}

TEST_F(Win32Window, AutoStartRunsTheJobAtOnceWithoutButtons)
{
    HeldJob held;
    UiRequest request = confirm_request(held.job());
    request.confirm.clear();
    request.auto_start = true;
    RunningWindow running(std::move(request));
    HWND window = running.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(wait_until([&] { return held.runs == 1; }));
    EXPECT_FALSE(visible(window, id_yes) || visible(window, id_no) || visible(window, id_confirm));
    held.release.set_value();
    EXPECT_TRUE(running.closed_by_itself());
}

// The job-finished message number is open to every program on the desktop. Until the worker
// has really finished, such a message changes nothing: the window stays in the removing phase
// (closing it now would end the process with the removal half done) and the job runs once.
TEST_F(Win32Window, EndMessagesFromOthersDuringTheJobAreIgnored)
{
    HeldJob held;
    RunningWindow running(auto_start_request(held.job()));
    HWND window = running.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(wait_until([&] { return held.runs == 1; }));

    EXPECT_EQ(post_from_another_process(window, job_finished_message), 0u);
    PostMessageW(window, job_finished_message, 0, 0);
    // Once the window has handled everything posted before it, it is still removing.
    SendMessageW(window, WM_NULL, 0, 0);
    std::this_thread::sleep_for(200ms);
    SendMessageW(window, WM_NULL, 0, 0);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(visible(window, id_progress));
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(held.finished);

    held.release.set_value();
    EXPECT_TRUE(running.closed_by_itself());
    EXPECT_TRUE(held.finished);
    EXPECT_EQ(held.runs, 1);
}

// Any program may post WM_QUIT to the window's thread, which ends its message loop: the window
// still returns only when the job has ended, so that the process never ends under the job.
TEST_F(Win32Window, AQuitFromOutsideDuringTheJobReturnsOnlyAfterTheJobHasEnded)
{
    HeldJob held;
    RunningWindow running(auto_start_request(held.job()));
    HWND window = running.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(wait_until([&] { return held.runs == 1; }));

    ASSERT_TRUE(PostThreadMessageW(GetWindowThreadProcessId(window, nullptr), WM_QUIT, 0, 0));
    EXPECT_FALSE(running.returned_within(500ms));
    EXPECT_FALSE(held.finished);

    held.release.set_value();
    EXPECT_TRUE(running.returned_within(wait_limit));
    EXPECT_TRUE(held.finished);
    EXPECT_EQ(held.runs, 1);
}

}  // namespace
}  // namespace darvane
