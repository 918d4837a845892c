// The relaunch through Explorer under Wine, whose Explorer serves the whole chain: a small
// program that relaunches itself, and the uninstaller started "inside an app package" (the test
// build's answer), which hands itself to Explorer and ends, or carries on when a step fails.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "error/utf.h"
#include "process/exe_path_win32.h"
#include "program_fixture_win32.h"
#include "window_probe_win32.h"

namespace darvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testing_tools;

// The file's text once it is there, within the limit; empty otherwise.
std::string wait_for_file(const fs::path& path)
{
    const auto deadline = std::chrono::steady_clock::now() + exit_limit;
    while (!fs::exists(path) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(50ms);
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Removes the folder of a program that Explorer started, once it can: the program is still
// ending for a while after it has written its last file, and a running program's file cannot be
// deleted.
bool remove_when_ended(const fs::path& folder)
{
    const auto deadline = std::chrono::steady_clock::now() + exit_limit;
    std::error_code error;
    while (fs::remove_all(folder, error), error) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

class Relaunch : public testing::Test {
protected:
    void SetUp() override
    {
        if (!has_desktop()) GTEST_SKIP() << "no desktop";
        SetEnvironmentVariableW(L"DARVANE_TEST_ADMIN", L"1");
        SetEnvironmentVariableW(L"DARVANE_LANG", L"en");
    }
    void TearDown() override
    {
        for (const wchar_t* name : {L"DARVANE_TEST_PACKAGED", L"DARVANE_TEST_PACKAGED_ONCE", L"DARVANE_TEST_RELAUNCH_FAIL"})
            SetEnvironmentVariableW(name, nullptr);
    }
};

TEST_F(Relaunch, ExplorerStartsTheProgramAgainWithTheLaunchMonitorOnly)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const fs::path folder = fs::path(temp) / (L"relaunch-probe-" + std::to_wstring(GetCurrentProcessId()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path probe = folder / L"relaunch_probe.exe";
    fs::copy_file(current_exe_path()->parent_path() / L"relaunch_probe.exe", probe);

    ProgramRun first = start_program(probe, {"--lang", "de"});
    ASSERT_TRUE(first.process);
    EXPECT_EQ(first.wait(exit_limit), 0u);
    const std::string result = wait_for_file(fs::path(probe).concat(L".result"));
    ASSERT_TRUE(result.rfind("ok --launch-monitor=", 0) == 0) << result;
    // The new process got exactly the launch monitor of the first one, and nothing of its own
    // command line.
    EXPECT_EQ(wait_for_file(fs::path(probe).concat(L".args")), result.substr(3));
    EXPECT_TRUE(remove_when_ended(folder)) << "the relaunched probe has not ended";
}

TEST_F(Relaunch, APackagedStartHandsOverToExplorerAndEnds)
{
    FixtureInstallation fixture("RelaunchProduct");
    // Only the first process to ask is packaged: the copy that Explorer starts is not.
    const fs::path once = fixture.data_dir() / L"packaged-once";
    write_file(once, "");
    SetEnvironmentVariableW(L"DARVANE_TEST_PACKAGED_ONCE", once.c_str());

    ProgramRun first = start_program(fixture.program(), {});
    ASSERT_TRUE(first.process);
    EXPECT_EQ(first.wait(exit_limit), 0u);
    const std::string log = read_log(fixture.product(), first.process_id);
    EXPECT_TRUE(contains(log, "INFO  launched from a packaged app; relaunched via Explorer\n")) << log;
    EXPECT_FALSE(contains(log, "uninstall start")) << log;

    // The copy that Explorer started opens its own log first.
    const std::optional<DWORD> second_id = wait_for_other_log(fixture.product(), first.process_id, exit_limit);
    ASSERT_TRUE(second_id) << "no copy was started";
    ProgramRun second = open_program(*second_id, fixture.program());
    ASSERT_TRUE(second.process) << "the copy has ended: " << read_log(fixture.product(), *second_id);
    HWND window = wait_for_window(second.process_id, L"UninstallerWnd", window_limit);
    const std::string second_log = read_log(fixture.product(), second.process_id);
    ASSERT_NE(window, nullptr) << second_log;
    EXPECT_FALSE(contains(second_log, "relaunch")) << second_log;
    EXPECT_TRUE(contains(second_log, "uninstall start: product=RelaunchProduct")) << second_log;
    press_button(window, 1006);
    EXPECT_EQ(second.wait(exit_limit), 0u);
    EXPECT_TRUE(fixture.installed_parts_present());
}

TEST_F(Relaunch, AFailedStepIsLoggedAndTheWindowOpensHere)
{
    FixtureInstallation fixture("StayProduct");
    SetEnvironmentVariableW(L"DARVANE_TEST_PACKAGED", L"1");
    SetEnvironmentVariableW(L"DARVANE_TEST_RELAUNCH_FAIL", L"find");

    ProgramRun run = start_program(fixture.program(), {});
    ASSERT_TRUE(run.process);
    HWND window = wait_for_window(run.process_id, L"UninstallerWnd", window_limit);
    ASSERT_NE(window, nullptr);
    const std::string log = read_log(fixture.product(), run.process_id);
    EXPECT_TRUE(contains(log, "WARN  Explorer relaunch failed (relaunch " + path_to_utf8(fixture.program()) +
                                  " through Explorer: find Explorer desktop: "))
        << log;
    EXPECT_TRUE(contains(log, ") - continuing here with the Win32 UI\n")) << log;
    EXPECT_TRUE(contains(log, "INFO  running inside a launcher's package; using the Win32 UI\n")) << log;
    press_button(window, 1006);
    EXPECT_EQ(run.wait(exit_limit), 0u);
    EXPECT_TRUE(fixture.installed_parts_present());
}

TEST_F(Relaunch, ASilentPackagedStartDoesNotRelaunch)
{
    FixtureInstallation fixture("SilentPackagedProduct");
    SetEnvironmentVariableW(L"DARVANE_TEST_PACKAGED", L"1");
    ProgramRun run = start_program(fixture.program(), {"--silent"});
    ASSERT_TRUE(run.process);
    EXPECT_EQ(run.wait(exit_limit), 0u);
    const std::string log = read_log(fixture.product(), run.process_id);
    EXPECT_FALSE(contains(log, "relaunch")) << log;
    EXPECT_TRUE(contains(log, "silent=true")) << log;
}

}  // namespace
}  // namespace darvane
