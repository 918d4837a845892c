// The elevated road of the whole program under Wine: a user who is not an administrator
// confirms the uninstall of an installation that needs administrator rights, the program starts
// its elevated worker through the consent prompt (Wine starts it at once) and shows the
// progress that comes back over the pipe. The test build's platform answers play the user who
// declines the prompt and the worker that is killed half-way.
#include <gtest/gtest.h>

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "elevation/elevation.h"
#include "error/unique_handle_win32.h"
#include "error/system_error_win32.h"
#include "error/utf.h"
#include "i18n/translations.h"
#include "log/log_file_win32.h"
#include "program_fixture_win32.h"
#include "window_probe_win32.h"

namespace darvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testing_tools;

// The window's controls.
constexpr int id_yes = 1005;
constexpr int id_progress = 1007;
constexpr int id_status = 1008;

bool has_text(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Pictures of what the user sees, for a person to look at: the scratch drive's pictures folder.
fs::path picture_path(const char* name)
{
    const fs::path folder = fs::path(L"S:\\pictures");
    write_file(folder / L"README.txt", "Pictures of the windows that the program tests saw.\n");
    return folder / to_wide(name);
}

// Names of the finalize copies in the temporary folder. Copies that earlier tests started stay
// there (they are deleted only at the next restart), and a later process may get the same id, so
// a test compares what is there after its run with what was there before it.
std::set<std::string> finalize_copies()
{
    std::set<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(temp_folder(), ignored)) {
        std::string name = path_to_utf8(entry.path().filename());
        if (name.rfind("darvane-uninstall-", 0) == 0) names.insert(std::move(name));
    }
    return names;
}

// A finalize copy started by `process_id` that was not in the temporary folder before the run.
bool new_finalize_copy_of(DWORD process_id, const std::set<std::string>& before)
{
    const std::string prefix = "darvane-uninstall-" + std::to_string(process_id) + "-";
    for (const std::string& name : finalize_copies())
        if (name.rfind(prefix, 0) == 0 && !before.contains(name)) return true;
    return false;
}

class ElevatedRoad : public testing::Test {
protected:
    void SetUp() override
    {
        SetEnvironmentVariableW(L"DARVANE_LANG", L"en");
        SetEnvironmentVariableW(L"DARVANE_TEST_ADMIN", L"0");
        SetEnvironmentVariableW(L"DARVANE_TEST_UAC_RESULT", nullptr);
        SetEnvironmentVariableW(L"DARVANE_TEST_WORKER_EVENTS", nullptr);
    }
    void TearDown() override
    {
        SetEnvironmentVariableW(L"DARVANE_TEST_ADMIN", nullptr);
        SetEnvironmentVariableW(L"DARVANE_TEST_UAC_RESULT", nullptr);
        SetEnvironmentVariableW(L"DARVANE_TEST_WORKER_EVENTS", nullptr);
    }

    // Starts the fixture's program, waits for its window and confirms.
    HWND start_and_confirm(const FixtureInstallation& fixture, ProgramRun& run)
    {
        run = start_program(fixture.program(), {});
        if (!run.process) return nullptr;
        HWND window = wait_for_window(run.process_id, L"UninstallerWnd", window_limit);
        if (window != nullptr) press_button(window, id_yes);
        return window;
    }
};

class ElevatedWindow : public ElevatedRoad {
protected:
    void SetUp() override
    {
        if (!has_desktop()) GTEST_SKIP() << "no desktop";
        ElevatedRoad::SetUp();
    }
};

TEST_F(ElevatedWindow, APerMachineInstallationIsRemovedByTheElevatedWorker)
{
    FixtureInstallation fixture("ElevatedProduct", {.requires_admin = true});
    ASSERT_TRUE(fixture.installed_parts_present());
    const std::set<std::string> copies_before = finalize_copies();
    ProgramRun run;
    ASSERT_NE(start_and_confirm(fixture, run), nullptr);
    EXPECT_EQ(run.wait(exit_limit), 0u);

    const std::optional<DWORD> worker = wait_for_other_log(fixture.product(), run.process_id, exit_limit);
    ASSERT_TRUE(worker) << read_log(fixture.product(), run.process_id);
    ASSERT_TRUE(wait_for_log_line(fixture.product(), *worker, finalize_complete, exit_limit))
        << read_log(fixture.product(), *worker);
    const std::string worker_log = read_log(fixture.product(), *worker);
    const std::string main_log = read_log(fixture.product(), run.process_id);
    EXPECT_EQ(fixture.installed_parts_left(), "") << worker_log;
    EXPECT_TRUE(fixture.neighbours_intact());

    // The worker's own log opens with its start line; its finalize copy waits for it, not for
    // the main process.
    const std::string first_line = worker_log.substr(0, worker_log.find('\n'));
    EXPECT_TRUE(contains(first_line, "INFO  elevated worker start: product=ElevatedProduct version=1.0.0 app_dir=" +
                                         path_to_utf8(fixture.app_dir()) +
                                         " data_dir=" + path_to_utf8(fixture.data_dir())))
        << worker_log;
    EXPECT_TRUE(contains(worker_log, "INFO  finalize start: product=ElevatedProduct data_dir=" +
                                         path_to_utf8(fixture.data_dir()) + " parent_pid=Some(" +
                                         std::to_string(*worker) + ")"))
        << worker_log;
    // The main process removed nothing itself and started no finalize copy.
    EXPECT_TRUE(contains(main_log, "silent=false")) << main_log;
    EXPECT_FALSE(contains(main_log, "spawning finalize step")) << main_log;
    EXPECT_FALSE(contains(main_log, "finalize start:")) << main_log;
    EXPECT_FALSE(new_finalize_copy_of(run.process_id, copies_before));
}

TEST_F(ElevatedWindow, TheWindowShowsTheProgressThatTheElevatedWorkerSends)
{
    FixtureInstallation fixture("ForwardedProduct", {.requires_admin = true});
    // A file that this test holds keeps the worker retrying on it for a few seconds.
    const fs::path held_path = fixture.app_dir() / L"bin\\tool.dll";
    unique_file_handle held(
        CreateFileW(held_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    ProgramRun run;
    HWND window = start_and_confirm(fixture, run);
    ASSERT_NE(window, nullptr);

    const std::string label = format_text("en", "uninstall.removing", {{"file", "bin\\tool.dll"}});
    const auto deadline = std::chrono::steady_clock::now() + window_limit;
    while (child_text(window, id_status) != label && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    EXPECT_EQ(child_text(window, id_status), label);
    EXPECT_TRUE(child_visible(window, id_progress));
    const LRESULT position = SendMessageW(GetDlgItem(window, id_progress), PBM_GETPOS, 0, 0);
    EXPECT_GT(position, 0);
    EXPECT_LT(position, SendMessageW(GetDlgItem(window, id_progress), PBM_GETRANGE, FALSE, 0));
    EXPECT_TRUE(save_screen_picture(picture_path("elevated-progress.bmp")));
    held.reset();

    EXPECT_EQ(run.wait(exit_limit), 0u);
    const std::optional<DWORD> worker = wait_for_other_log(fixture.product(), run.process_id, exit_limit);
    ASSERT_TRUE(worker);
    ASSERT_TRUE(wait_for_log_line(fixture.product(), *worker, finalize_complete, exit_limit));
    EXPECT_EQ(fixture.installed_parts_left(), "") << read_log(fixture.product(), *worker);
}

TEST_F(ElevatedWindow, ADeclinedConsentPromptRemovesNothing)
{
    FixtureInstallation fixture("DeclinedElevation", {.requires_admin = true});
    SetEnvironmentVariableW(L"DARVANE_TEST_UAC_RESULT", L"5");
    const std::set<std::string> copies_before = finalize_copies();
    ProgramRun run;
    ASSERT_NE(start_and_confirm(fixture, run), nullptr);
    HWND box = wait_for_window(run.process_id, L"#32770", window_limit);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(window_text(box), tr("en", "uninstall.fatal_caption"));
    EXPECT_TRUE(has_text(child_texts(box), tr("en", "uninstall.uac_cancelled")));
    EXPECT_TRUE(save_screen_picture(picture_path("elevation-declined.bmp")));
    press_button(box, IDOK);
    EXPECT_EQ(run.wait(exit_limit), 0u);

    EXPECT_TRUE(fixture.installed_parts_present());
    EXPECT_FALSE(new_finalize_copy_of(run.process_id, copies_before));
    EXPECT_EQ(other_log_process(fixture.product(), run.process_id), std::nullopt);
    const std::string log = read_log(fixture.product(), run.process_id);
    EXPECT_TRUE(contains(log, "WARN  elevated worker not started: elevation cancelled or failed (code 5)")) << log;
    EXPECT_FALSE(contains(log, "finalize start:")) << log;
}

TEST_F(ElevatedWindow, AWorkerThatStopsAfterOneEventIsReportedAndTheWindowCloses)
{
    FixtureInstallation fixture("KilledWorker", {.requires_admin = true});
    SetEnvironmentVariableW(L"DARVANE_TEST_WORKER_EVENTS", L"1");
    ProgramRun run;
    HWND window = start_and_confirm(fixture, run);
    ASSERT_NE(window, nullptr);
    HWND box = wait_for_window(run.process_id, L"#32770", exit_limit);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(has_text(child_texts(box), "elevated worker exited unexpectedly"));
    press_button(box, IDOK);
    EXPECT_EQ(run.wait(exit_limit), 0u);
    EXPECT_FALSE(IsWindow(window));

    // Killed before it removed anything or started its finalize copy.
    const std::optional<DWORD> worker = other_log_process(fixture.product(), run.process_id);
    ASSERT_TRUE(worker);
    EXPECT_FALSE(contains(read_log(fixture.product(), *worker), "finalize start:"));
    EXPECT_TRUE(fixture.installed_parts_present());
}

TEST_F(ElevatedWindow, AStrangerOnThePipeIsCutOffAndOnlyTheWorkersEventsCount)
{
    FixtureInstallation fixture("StrangerProduct", {.requires_admin = true});
    ProgramRun run;
    ASSERT_NE(start_and_confirm(fixture, run), nullptr);

    // Gets in as soon as the pipe is there, before the worker has started, and says "failed".
    const std::wstring pipe_name = to_wide(elevation_pipe_name(run.process_id));
    unique_file_handle stranger;
    const auto deadline = std::chrono::steady_clock::now() + window_limit;
    while (!stranger && std::chrono::steady_clock::now() < deadline)
        stranger.reset(CreateFileW(pipe_name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                                   nullptr));
    ASSERT_TRUE(stranger) << "the pipe never appeared";
    const std::string lie = "{\"type\":\"error\",\"msg\":\"stranger\"}\n";
    DWORD written = 0;
    WriteFile(stranger.get(), lie.data(), static_cast<DWORD>(lie.size()), &written, nullptr);

    EXPECT_EQ(run.wait(exit_limit), 0u) << "the main process is still running (a box?)";
    const std::optional<DWORD> worker = wait_for_other_log(fixture.product(), run.process_id, exit_limit);
    ASSERT_TRUE(worker);
    ASSERT_TRUE(wait_for_log_line(fixture.product(), *worker, finalize_complete, exit_limit));
    EXPECT_EQ(fixture.installed_parts_left(), "");
    EXPECT_TRUE(contains(read_log(fixture.product(), run.process_id),
                         "WARN  worker pipe: disconnected process " + std::to_string(GetCurrentProcessId()) +
                             ", which is not the elevated worker " + std::to_string(*worker)))
        << read_log(fixture.product(), run.process_id);
    EXPECT_FALSE(WriteFile(stranger.get(), "x\n", 2, &written, nullptr));
}

struct WrongPipeCase {
    const char* name;
    std::string pipe_name;
    const char* message_part;
};

class ElevatedWorkerStartedByHand : public testing::TestWithParam<WrongPipeCase> {};

TEST_P(ElevatedWorkerStartedByHand, SaysWhyOnStandardErrorAndEndsWithCode1WithoutALog)
{
    const WrongPipeCase& c = GetParam();
    FixtureInstallation fixture("HandStartedWorker", {.requires_admin = true});
    ProgramRun run = start_program(fixture.program(), {"--elevated-worker", c.pipe_name});
    ASSERT_TRUE(run.process);
    EXPECT_EQ(run.wait(exit_limit), 1u);
    const std::string error = run.read_error_output();
    EXPECT_TRUE(error.starts_with("elevated-worker error: ")) << error;
    EXPECT_TRUE(contains(error, c.message_part)) << error;
    EXPECT_TRUE(log_process_ids(fixture.product()).empty());
    EXPECT_TRUE(fixture.installed_parts_present());
}

INSTANTIATE_TEST_SUITE_P(
    Pipes, ElevatedWorkerStartedByHand,
    testing::Values(WrongPipeCase{"NotAWorkerPipe", R"(\\.\pipe\somebody-else)", "not a worker pipe name"},
                    // Nobody serves it: the wait runs out, then the open fails.
                    WrongPipeCase{"NobodyServesIt", elevation_pipe_name(4000000000u), "(2)"}),
    [](const testing::TestParamInfo<WrongPipeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace darvane
