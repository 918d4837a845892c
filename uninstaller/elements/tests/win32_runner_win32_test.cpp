// The Win32 runner with small components in a real window on a thread of this test (needs a
// display): buttons placed where the layout puts them, pressed by their id, messages from other
// threads, and the ways a run ends.
#include "elements/win32_runner_win32.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace darvane::elements {
namespace {

using namespace std::chrono_literals;

HWND find_element_window(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    do {
        struct Search {
            HWND found = nullptr;
        } search;
        EnumWindows(
            [](HWND window, LPARAM parameter) -> BOOL {
                DWORD process = 0;
                GetWindowThreadProcessId(window, &process);
                wchar_t name[64] = {};
                GetClassNameW(window, name, 64);
                if (process != GetCurrentProcessId() || !IsWindowVisible(window) ||
                    std::wstring(name) != L"DarvaneElementWindow")
                    return TRUE;
                reinterpret_cast<Search*>(parameter)->found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) return search.found;
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return nullptr;
}

void press(HWND window, int id)
{
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

// What the test reads of the component from its own thread.
struct Seen {
    std::atomic<int> count{0};
    std::atomic<bool> mounted{false};
};
Seen seen;
Sender<int> to_component;

// Messages: 1 adds one; 2 closes; 3 throws; 4 fails the run; 5 hands out a sender.
struct Probe {
    using Msg = int;
    struct State {
        int count = 0;
    };
    static State mount(Context& context)
    {
        to_component = context.sender<int>();
        seen.mounted = true;
        return {};
    }
    static void update(State& state, int message, Context& context)
    {
        switch (message) {
        case 1: seen.count = ++state.count; break;
        case 2: context.close_window(); break;
        case 3: throw std::runtime_error("boom");
        case 4: context.fail("gave up"); break;
        default: break;
        }
    }
    static Element view(const State& state)
    {
        std::vector<Element> buttons;
        // The first button goes away after the first press, as a phase's buttons do.
        if (state.count == 0) buttons.push_back(with(button("Once", 1), [](Element& e) { e.width = 100; e.control_id = 11; }));
        buttons.push_back(with(button("Add", 1), [](Element& e) { e.width = 80; e.control_id = 12; }));
        return window("Probe " + std::to_string(state.count), 300, 200,
                      grid({RowHeight::star(), RowHeight::automatic()},
                           {text_block("count " + std::to_string(state.count)),
                            with(stack_panel(Orientation::horizontal, 10, std::move(buttons)), [](Element& e) {
                                e.horizontal = Alignment::end;
                                e.margin = uniform(20);
                            })}));
    }
};

class Win32Runner : public testing::Test {
protected:
    void SetUp() override
    {
        HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        if (probe == nullptr) GTEST_SKIP() << "no desktop";
        DestroyWindow(probe);
        seen.count = 0;
        seen.mounted = false;
        run_ = std::async(std::launch::async, [this] { return run_win32(host_); });
        window_ = find_element_window(10s);
    }
    void TearDown() override
    {
        if (IsWindow(window_)) PostMessageW(window_, WM_CLOSE, 0, 0);
        if (run_.valid()) run_.wait();
    }
    Result<void> ended()
    {
        EXPECT_EQ(run_.wait_for(10s), std::future_status::ready);
        return run_.get();
    }
    ComponentHost<Probe> host_;
    std::future<Result<void>> run_;
    HWND window_ = nullptr;
};

TEST_F(Win32Runner, ButtonsStandWhereTheLayoutPutsThemScaledToTheWindowsDpi)
{
    ASSERT_NE(window_, nullptr);
    const int dpi = static_cast<int>(GetDpiForWindow(window_) == 0 ? 96 : GetDpiForWindow(window_));
    auto px = [dpi](int dip) { return dip * dpi / 96; };
    RECT client;
    GetClientRect(window_, &client);
    EXPECT_EQ(client.right, px(300));
    EXPECT_EQ(client.bottom, px(200));
    // 100 + 10 + 80 wide, right-aligned inside the margin of 20; 32 high above the bottom margin.
    RECT once;
    GetWindowRect(GetDlgItem(window_, 11), &once);
    MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT*>(&once), 2);
    EXPECT_EQ(once.left, px(90));
    EXPECT_EQ(once.top, px(148));
    EXPECT_EQ(once.right, px(190));
    EXPECT_EQ(once.bottom, px(180));
    wchar_t title[64] = {};
    GetWindowTextW(window_, title, 64);
    EXPECT_STREQ(title, L"Probe 0");
}

TEST_F(Win32Runner, APressAndMessagesFromOtherThreadsReachUpdateAndTheNewViewIsShown)
{
    ASSERT_NE(window_, nullptr);
    press(window_, 11);
    std::thread([] { to_component(1); }).join();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (seen.count < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(seen.count.load(), 2);
    std::this_thread::sleep_for(100ms);
    // The view without "Once" took its button away.
    EXPECT_EQ(GetDlgItem(window_, 11), nullptr);
    EXPECT_NE(GetDlgItem(window_, 12), nullptr);
    to_component(2);
    EXPECT_TRUE(ended().ok());
    EXPECT_FALSE(IsWindow(window_));
}

struct EndCase {
    const char* name;
    int message;
    const char* error;
};

class Win32RunnerEnd : public Win32Runner, public testing::WithParamInterface<EndCase> {};

TEST_P(Win32RunnerEnd, AFailureOrAnExceptionInUpdateEndsTheRunWithItsError)
{
    ASSERT_NE(window_, nullptr);
    to_component(GetParam().message);
    const Result<void> result = ended();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().text(), GetParam().error);
    EXPECT_FALSE(IsWindow(window_));
}

INSTANTIATE_TEST_SUITE_P(Cases, Win32RunnerEnd,
                         testing::Values(EndCase{"Fail", 4, "gave up"},
                                         EndCase{"Exception", 3, "the window failed: boom"}),
                         [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(Win32Runner, TheCloseButtonEndsTheRunWithoutAnError)
{
    ASSERT_NE(window_, nullptr);
    PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(ended().ok());
    EXPECT_FALSE(to_component(1));
}

}  // namespace
}  // namespace darvane::elements
