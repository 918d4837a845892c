// The component window: the Uninstaller component run by the headless runner with its real
// thread-pool callbacks, the close guard on a real window, and run_ui when the element layer
// fails or the thread pool refuses the worker, also in the finalize stage (the Win32 window and
// the message boxes are read and pressed from here).
#include "ui/winui/uninstaller_component_win32.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "elements/headless_runner.h"
#include "elements/outline.h"
#include "elements/win32_runner_win32.h"
#include "log/logger.h"
#include "main/finalize_win32.h"
#include "ui/win32/win32_window_win32.h"
#include "ui/winui/component_front_end_win32.h"
#include "window_probe_win32.h"

namespace darvane {
namespace {

using namespace std::chrono_literals;
using namespace elements;
constexpr auto wait_limit = 10s;

// Every line logged by this test program, kept in memory.
class MemoryLog : public log_sink {
public:
    void append(std::string_view line) override { lines_.emplace_back(line); }
    static std::vector<std::string>& lines() { return lines_; }

private:
    static inline std::vector<std::string> lines_;
};

bool logged(const std::string& part)
{
    for (const std::string& line : MemoryLog::lines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit = wait_limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// A job that reports one step and then waits until the test lets it end. The job may still be
// waking from its wait while the test's HeldJob is destroyed: after counting its run, it touches
// only what it holds itself.
struct HeldJob {
    std::atomic<int> runs{0};
    std::atomic<DWORD> thread{0};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::uint64_t done = 3;
    std::uint64_t total = 8;
    bool let_go = false;

    ~HeldJob() { end(); }
    void end()
    {
        if (!let_go) release.set_value();
        let_go = true;
    }
    UiJob job()
    {
        return [this, done = done, total = total, released = released](const ProgressSink& sink) {
            thread = GetCurrentThreadId();
            ++runs;
            sink(done, total, "Removing bin\\tool.dll");
            released.wait();
        };
    }
};

UninstallerProps confirm_props(bool auto_start = false)
{
    return {"Uninstall Acme Tool", "Version 2.1.0", "Remove Acme Tool 2.1.0 from C:\\Acme?", auto_start};
}

// The thread pool of the component, refusing every submission while `refusing` is set.
std::atomic<bool> refusing{false};

BOOL WINAPI refusing_pool(PTP_SIMPLE_CALLBACK callback, PVOID parameter, PTP_CALLBACK_ENVIRON environment)
{
    if (!refusing.load()) return TrySubmitThreadpoolCallback(callback, parameter, environment);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
}

struct RefusingPool {
    explicit RefusingPool(bool refuse_now)
    {
        refusing = refuse_now;
        set_thread_pool_submit(refusing_pool);
    }
    ~RefusingPool()
    {
        set_thread_pool_submit(nullptr);
        refusing = false;
    }
};

// The component mounted by the headless runner, with the slots that run_ui fills.
class ComponentRun {
public:
    ComponentRun(UninstallerProps props, std::shared_ptr<JobSlot> slot)
    {
        set_uninstaller_props(std::move(props));
        set_worker_slot(std::move(slot));
        set_close_blocked(false);
        reset_active_window();
    }
    ~ComponentRun()
    {
        set_uninstaller_props(std::nullopt);
        set_worker_slot(nullptr);
    }
    ComponentHost<Uninstaller> host;
    HeadlessRunner runner{host};
    const UninstallerState& state() const { return host.state(); }
    bool pump_until(const std::function<bool()>& done) { return runner.pump_until(done, wait_limit); }
    std::vector<std::string> buttons() const
    {
        std::vector<std::string> labels;
        for (const Element* b : find_all(runner.tree(), elements::Kind::button)) labels.push_back(b->text);
        return labels;
    }
    std::string status() const
    {
        const auto texts = find_all(runner.tree(), elements::Kind::text_block);
        return texts.size() > 2 ? texts[2]->text : "";
    }
    void send(UninstallerMsg message) { runner.context().sender<UninstallerMsg>()(std::move(message)); }
};

class UninstallerComponent : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SetEnvironmentVariableW(L"DARVANE_TEST_WINUI", L"1");
        install_logger("memory", std::make_unique<MemoryLog>());
    }
};

TEST_F(UninstallerComponent, TheConfirmationAsksWithYesAndNoInTheCard)
{
    ComponentRun run(confirm_props(), make_job_slot([](const ProgressSink&) {}));
    ASSERT_TRUE(run.runner.start().ok());
    EXPECT_EQ(run.runner.outline(),
              "Window \"Uninstall Acme Tool\" 600x360\n"
              "  Grid rows=Auto,Auto,*,Auto\n"
              "    TitleBar \"Uninstall Acme Tool\"\n"
              "    Border padding=24,12,24,4\n"
              "      StackPanel vertical spacing=4\n"
              "        TextBlock \"Uninstall Acme Tool\" size=28 weight=600\n"
              "        TextBlock \"Version 2.1.0\" size=14\n"
              "    Border padding=16 radius=8 border=1 margin=24,12,24,12\n"
              "      ScrollViewer\n"
              "        TextBlock \"Remove Acme Tool 2.1.0 from C:\\Acme?\" size=14 wrap\n"
              "    Border padding=24,0,24,24 height=56\n"
              "      StackPanel horizontal spacing=10 align=right\n"
              "        Button \"Yes, uninstall\" accent width=140\n"
              "        Button \"No\" width=110\n");
    EXPECT_EQ(run.state().phase, phase_confirm);
    EXPECT_FALSE(close_blocked());
}

TEST_F(UninstallerComponent, YesRunsTheJobOnAPoolThreadWithoutButtonsAndBlocksClosing)
{
    HeldJob held;
    ComponentRun run(confirm_props(), make_job_slot(held.job()));
    ASSERT_TRUE(run.runner.start().ok());
    ASSERT_TRUE(run.runner.press("Yes, uninstall"));
    EXPECT_EQ(run.state().phase, phase_removing);
    EXPECT_TRUE(close_blocked());
    EXPECT_EQ(run.buttons(), std::vector<std::string>{});
    ASSERT_TRUE(run.pump_until([&] { return run.state().total == 8; }));
    EXPECT_NE(held.thread.load(), GetCurrentThreadId());
    held.end();
    ASSERT_TRUE(run.pump_until([&] { return run.runner.closed(); }));
    EXPECT_EQ(held.runs.load(), 1);
    EXPECT_FALSE(close_blocked());
}

struct ProgressCase {
    const char* name;
    std::uint64_t done;
    std::uint64_t total;
    const char* status;
    double bar;
};

class ComponentProgress : public UninstallerComponent, public testing::WithParamInterface<ProgressCase> {};

TEST_P(ComponentProgress, TheTickShowsThePercentageBeforeTheLabelAndTheBar)
{
    const ProgressCase& c = GetParam();
    HeldJob held;
    held.done = c.done;
    held.total = c.total;
    ComponentRun run(confirm_props(true), make_job_slot(held.job()));
    ASSERT_TRUE(run.runner.start().ok());
    ASSERT_TRUE(run.pump_until([&] { return run.state().label == "Removing bin\\tool.dll"; }));
    EXPECT_EQ(run.status(), c.status);
    const auto bars = find_all(run.runner.tree(), elements::Kind::progress_bar);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_DOUBLE_EQ(bars.front()->value, c.bar);
    EXPECT_EQ(bars.front()->maximum, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComponentProgress,
    testing::Values(ProgressCase{"ThreeOfEight", 3, 8, "37%   Removing bin\\tool.dll", 37.5},
                    ProgressCase{"TotalZero", 0, 0, "Removing bin\\tool.dll", 0},
                    ProgressCase{"MoreDoneThanTotal", 9, 8, "100%   Removing bin\\tool.dll", 100}),
    [](const testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

TEST_F(UninstallerComponent, AutoStartOpensRemovingWithTheJobSubmittedAtMount)
{
    HeldJob held;
    ComponentRun run(confirm_props(true), make_job_slot(held.job()));
    ASSERT_TRUE(run.runner.start().ok());
    // No message has been handled yet, so no tick either: mount itself handed the job over.
    EXPECT_EQ(run.state().phase, phase_removing);
    EXPECT_FALSE(worker_slot_filled());
    EXPECT_TRUE(close_blocked());
    EXPECT_EQ(run.buttons(), std::vector<std::string>{});
    EXPECT_TRUE(wait_until([&] { return held.runs.load() == 1; }));
}

TEST_F(UninstallerComponent, AFinishedWithAnErrorShowsItUnderTheCaptionAndOkCloses)
{
    // A slot whose job was already taken: the worker itself fails.
    auto slot = make_job_slot([](const ProgressSink&) {});
    (void)start_uninstall_worker(*slot, [](std::uint64_t, std::uint64_t, std::string_view) {});
    ComponentRun run(confirm_props(), slot);
    ASSERT_TRUE(run.runner.start().ok());
    ASSERT_TRUE(run.runner.press("Yes, uninstall"));
    ASSERT_TRUE(run.pump_until([&] { return run.state().phase == phase_error; }));
    EXPECT_FALSE(close_blocked());
    EXPECT_EQ(run.state().error, "uninstall worker already started");
    const auto texts = find_all(run.runner.tree(), elements::Kind::text_block);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2]->text, "Uninstall error");
    EXPECT_EQ(texts[2]->font_weight, 600);
    EXPECT_EQ(texts[3]->text, "uninstall worker already started");
    EXPECT_EQ(run.buttons(), std::vector<std::string>{"OK"});
    ASSERT_TRUE(run.runner.press("OK"));
    EXPECT_TRUE(run.runner.closed());
}

TEST_F(UninstallerComponent, AFinishedWithoutAnErrorClosesAbout150msLater)
{
    HeldJob held;
    ComponentRun run(confirm_props(true), make_job_slot(held.job()));
    ASSERT_TRUE(run.runner.start().ok());
    ASSERT_TRUE(wait_until([&] { return held.runs.load() == 1; }));
    const auto released = std::chrono::steady_clock::now();
    held.end();
    ASSERT_TRUE(run.pump_until([&] { return run.runner.closed(); }));
    const auto took = std::chrono::steady_clock::now() - released;
    EXPECT_GE(took, 150ms);
    EXPECT_LT(took, 3s);
    EXPECT_EQ(run.state().total, 8u);
    EXPECT_FALSE(close_blocked());
}

// A Finished that is not the worker's own (sent by anyone else while the job runs) changes
// nothing: the window stays in the removing phase, closing stays blocked, and the worker's
// real end still closes it.
TEST_F(UninstallerComponent, AFinishedThatIsNotTheWorkersOwnIsIgnored)
{
    HeldJob held;
    ComponentRun run(confirm_props(), make_job_slot(held.job()));
    ASSERT_TRUE(run.runner.start().ok());
    run.send({UninstallerMsgKind::finished, std::nullopt});
    run.send({UninstallerMsgKind::finished, std::string("forged")});
    ASSERT_TRUE(run.runner.press("Yes, uninstall"));
    ASSERT_TRUE(wait_until([&] { return held.runs.load() == 1; }));
    run.send({UninstallerMsgKind::finished, std::nullopt});
    run.send({UninstallerMsgKind::finished, std::string("forged")});
    EXPECT_FALSE(run.runner.pump_until([&] { return run.runner.closed() || run.state().phase != phase_removing; }, 400ms));
    EXPECT_TRUE(close_blocked());
    EXPECT_EQ(run.state().error, "");
    held.end();
    ASSERT_TRUE(run.pump_until([&] { return run.runner.closed(); }));
    EXPECT_EQ(run.state().error, "");
}

TEST_F(UninstallerComponent, ARefusedThreadPoolSubmissionFailsTheLayer)
{
    ComponentRun run(confirm_props(), make_job_slot([](const ProgressSink&) {}));
    const Result<void> started = [&] {
        RefusingPool pool(true);
        return run.runner.start();
    }();
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.error().text().rfind("the thread pool refused the tick callback: ", 0), 0u) << started.error().text();
}

class ComponentWindow : public UninstallerComponent {
protected:
    void SetUp() override
    {
        if (!testing_tools::has_desktop()) GTEST_SKIP() << "no desktop";
    }
};

TEST_F(ComponentWindow, TheCloseGuardIgnoresCloseWhileBlockedOnly)
{
    HWND window = CreateWindowExW(0, L"STATIC", L"guarded", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(SetWindowSubclass(window, close_guard_proc, close_guard_subclass_id, 0));
    set_close_blocked(true);
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window));
    set_close_blocked(false);
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
}

// run_ui with the headless runner in place of the Win32 one, failing where the test says.
struct FailingLayer {
    enum class When { startup, after_start } when;
    std::string error;
    Result<void> operator()(Host& host) const
    {
        HeadlessRunner runner(host);
        if (when == When::startup) runner.fail_at_startup(error);
        const Result<void> started = runner.start();
        if (!started) return started;
        runner.fail_after_message<UninstallerMsg>([](const UninstallerMsg& m) { return m.kind == UninstallerMsgKind::start; },
                                                  error);
        runner.press("Yes, uninstall");
        return runner.run(wait_limit);
    }
};

UiRequest confirm_request(UiJob job, bool auto_start = false)
{
    return UiRequest{"Uninstall Acme Tool", "Version 2.1.0", "Remove Acme Tool?", std::move(job), auto_start};
}

// A user at the screen of this process while run_ui runs on the test's thread: presses OK on
// every message box, keeping its caption and texts and what `on_box` saw when it came up, and,
// when asked to, Yes in the Win32 window once its question is shown.
class User {
public:
    explicit User(bool press_yes = false, std::function<void()> on_box = {})
        : on_box_(std::move(on_box)), thread_([this, press_yes] { watch(press_yes); })
    {
    }
    ~User() { leave(); }
    void leave()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    // "caption: text" of each box (its texts after the caption), in the order they came.
    std::vector<std::string> boxes()
    {
        std::lock_guard guard(lock_);
        return boxes_;
    }
    // When the first box had gone after its OK.
    std::optional<std::chrono::steady_clock::time_point> first_box_gone()
    {
        std::lock_guard guard(lock_);
        return first_box_gone_;
    }

private:
    void watch(bool press_yes)
    {
        std::set<HWND> handled;
        bool yes_pressed = false;
        while (!stop_) {
            if (press_yes && !yes_pressed) {
                HWND window = testing_tools::wait_for_window(GetCurrentProcessId(), L"UninstallerWnd", 50ms);
                if (window != nullptr && testing_tools::child_visible(window, id_yes)) {
                    testing_tools::press_button(window, id_yes);
                    yes_pressed = true;
                }
            }
            HWND box = testing_tools::wait_for_window(GetCurrentProcessId(), L"#32770", 50ms);
            if (box == nullptr || !handled.insert(box).second) continue;
            if (on_box_) on_box_();
            std::string seen = testing_tools::window_text(box) + ":";
            for (const std::string& text : testing_tools::child_texts(box))
                if (!text.empty() && text != "OK") seen += " " + text;
            testing_tools::press_button(box, IDOK);
            wait_until([box] { return !IsWindow(box); });
            std::lock_guard guard(lock_);
            boxes_.push_back(seen);
            if (!first_box_gone_) first_box_gone_ = std::chrono::steady_clock::now();
        }
    }

    std::function<void()> on_box_;
    std::atomic<bool> stop_{false};
    std::mutex lock_;
    std::vector<std::string> boxes_;
    std::optional<std::chrono::steady_clock::time_point> first_box_gone_;
    std::thread thread_;
};

TEST_F(ComponentWindow, ALayerFailureBeforeStartFallsBackToTheWin32WindowWithTheSameQuestion)
{
    HeldJob held;
    std::atomic<bool> asked{false};
    std::thread user([&] {
        HWND window = testing_tools::wait_for_window(GetCurrentProcessId(), L"UninstallerWnd", wait_limit);
        if (window == nullptr) return;
        asked = testing_tools::child_text(window, id_confirm) == "Remove Acme Tool?" &&
                testing_tools::child_visible(window, id_yes);
        testing_tools::press_button(window, id_no);
    });
    run_ui_with(confirm_request(held.job()), FailingLayer{FailingLayer::When::startup, "no compositor"});
    user.join();
    EXPECT_TRUE(asked.load());
    EXPECT_TRUE(logged("WARN  WinUI startup failed (winui: no compositor); using the Win32 UI"));
    EXPECT_EQ(held.runs.load(), 0);
}

// A worker that the thread pool refuses has not started: the job stays for the Win32 window,
// which runs it, and no fatal box is shown.
struct RefusalCase {
    const char* name;
    bool auto_start;
};

class RefusedWorker : public ComponentWindow, public testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedWorker, TheWin32WindowRunsTheJobAfterAWarning)
{
    const bool auto_start = GetParam().auto_start;
    std::atomic<int> runs{0};
    std::atomic<DWORD> job_thread{0};
    const UiJob job = [&](const ProgressSink& sink) {
        job_thread = GetCurrentThreadId();
        sink(1, 1, "Removed bin\\tool.dll");
        ++runs;
    };
    // Started at once, the worker is refused at mount; after Yes, on the press, with the
    // component's tick already on the pool.
    RefusingPool pool(auto_start);
    const LayerRunner layer = [auto_start](Host& host) -> Result<void> {
        if (auto_start) return elements::run_win32(host);
        HeadlessRunner runner(host);
        if (const Result<void> started = runner.start(); !started) return started;
        refusing = true;
        runner.press("Yes, uninstall");
        return runner.run(wait_limit);
    };
    const std::size_t lines_before = MemoryLog::lines().size();
    User user(!auto_start);
    run_ui_with(confirm_request(job, auto_start), layer);
    user.leave();

    EXPECT_EQ(runs.load(), 1);
    EXPECT_NE(job_thread.load(), GetCurrentThreadId());
    EXPECT_EQ(user.boxes(), std::vector<std::string>{});
    std::vector<std::string> warnings;
    for (auto line = MemoryLog::lines().begin() + static_cast<std::ptrdiff_t>(lines_before);
         line != MemoryLog::lines().end(); ++line)
        if (line->find(" INFO  ") == std::string::npos) warnings.push_back(*line);
    ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find(" WARN  WinUI startup failed (winui: the thread pool refused the worker callback: "),
              std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[0].find("); using the Win32 UI"), std::string::npos) << warnings[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedWorker,
                         testing::Values(RefusalCase{"AtMountWithAutoStart", true}, RefusalCase{"AfterYes", false}),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The finalize stage with the worker refused: the completion box comes only once the stage has
// removed the data directory, and nothing else is shown.
TEST_F(ComponentWindow, TheFinalizeStageWithARefusedWorkerIsCompleteBeforeItsCompletionBox)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path data_dir = std::filesystem::path(temp) / L"ui-component-test" / L"Acme" / L"AcmeTool";
    std::filesystem::create_directories(data_dir);
    { std::ofstream(data_dir / L"installer_manifest.json") << "{}"; }
    ASSERT_TRUE(is_uninstaller_data_dir(data_dir));

    RefusingPool pool(true);
    std::atomic<bool> data_dir_left{false};
    User user(false, [&] { data_dir_left = data_dir_left || std::filesystem::exists(data_dir); });
    Finalize args;
    args.data_dir = data_dir;
    args.product = "AcmeTool";
    args.display_name = "Acme Tool";
    args.show_complete = true;
    EXPECT_EQ(run_finalize_mode(args), 0);
    user.leave();

    EXPECT_EQ(user.boxes(), std::vector<std::string>{"Uninstall complete: Acme Tool has been removed from your computer."});
    EXPECT_FALSE(data_dir_left.load());
    EXPECT_FALSE(std::filesystem::exists(data_dir));
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(temp) / L"ui-component-test", ignored);
}

// Neither the thread pool nor the Win32 window could start a worker: the stage never ran, so no
// completion box says the product was removed, the data directory stays, and the stage fails.
HANDLE WINAPI refused_thread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE, LPVOID, DWORD, LPDWORD)
{
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

TEST_F(ComponentWindow, TheFinalizeStageThatNoWorkerRanShowsNoCompletionBox)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path root = std::filesystem::path(temp) / L"ui-component-unrun";
    const std::filesystem::path data_dir = root / L"Acme" / L"AcmeTool";
    std::filesystem::create_directories(data_dir);
    { std::ofstream(data_dir / L"installer_manifest.json") << "{}"; }
    ASSERT_TRUE(is_uninstaller_data_dir(data_dir));

    RefusingPool pool(true);
    set_worker_thread_start(refused_thread);
    const std::size_t lines_before = MemoryLog::lines().size();
    User user;
    Finalize args;
    args.data_dir = data_dir;
    args.product = "AcmeTool";
    args.display_name = "Acme Tool";
    args.show_complete = true;
    const int exit_code = run_finalize_mode(args);
    set_worker_thread_start(nullptr);
    user.leave();

    EXPECT_EQ(exit_code, 1);
    EXPECT_EQ(user.boxes(), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::exists(data_dir / L"installer_manifest.json"));
    std::vector<std::string> errors;
    for (auto line = MemoryLog::lines().begin() + static_cast<std::ptrdiff_t>(lines_before);
         line != MemoryLog::lines().end(); ++line)
        if (line->find(" ERROR") != std::string::npos) errors.push_back(*line);
    ASSERT_EQ(errors.size(), 2u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("could not start the uninstall worker: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("finalize stage did not run; "), std::string::npos) << errors[1];
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

// A layer that fails once the job has started (the component window could not be made after the
// mount started the job, or the window failed after Yes): the fatal box, and run_ui returns only
// when the job has ended, so that the process never ends under a running job.
Result<HWND> refused_window(std::string_view, WNDPROC, std::string_view, DWORD, std::int32_t, std::int32_t, HICON)
{
    return Error("the desktop refused the window");
}

struct LateFailureCase {
    const char* name;
    bool auto_start;
    const char* error;
};

class LateLayerFailure : public ComponentWindow, public testing::WithParamInterface<LateFailureCase> {};

TEST_P(LateLayerFailure, ShowsTheFatalBoxAndReturnsOnlyAfterTheJobHasEnded)
{
    const LateFailureCase& c = GetParam();
    HeldJob held;
    const LayerRunner layer = c.auto_start ? LayerRunner([](Host& host) { return elements::run_win32(host, refused_window); })
                                           : LayerRunner(FailingLayer{FailingLayer::When::after_start, "device lost"});
    User user;
    // Once the box has been pressed away, the job is held a little longer before it may end.
    std::atomic<bool> returned{false};
    std::atomic<bool> returned_under_the_job{false};
    std::thread releaser([&] {
        wait_until([&] { return user.first_box_gone().has_value(); });
        std::this_thread::sleep_for(500ms);
        returned_under_the_job = returned.load();
        held.end();
    });
    run_ui_with(confirm_request(held.job(), c.auto_start), layer);
    returned = true;
    releaser.join();
    user.leave();

    EXPECT_FALSE(returned_under_the_job.load());
    EXPECT_EQ(user.boxes(), std::vector<std::string>{std::string("Uninstall error: ") + c.error});
    EXPECT_TRUE(logged(std::string("ERROR WinUI failed after uninstall started: ") + c.error));
    EXPECT_FALSE(testing_tools::wait_for_window(GetCurrentProcessId(), L"UninstallerWnd", 300ms));
    EXPECT_EQ(held.runs.load(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LateLayerFailure,
    testing::Values(LateFailureCase{"WindowNotMadeAfterAutoStart", true, "winui: create the window: the desktop refused the window"},
                    LateFailureCase{"WindowFailsAfterYes", false, "winui: device lost"}),
    [](const testing::TestParamInfo<LateFailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace darvane
