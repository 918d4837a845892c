// The whole program under Wine, started as a separate process the way Windows starts it, on
// fixture installations in the test prefix. Windows and message boxes are found, read and
// pressed from here as a user would (needs a display for the window cases).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "error/utf.h"
#include "lock/product_lock_win32.h"
#include "program_fixture_win32.h"
#include "window_probe_win32.h"

namespace darvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testing_tools;

// Starts the real program as its own process and judges it by exit code, log and what is left on
// disk. A full removal has two stages: the started process ends first and a finalize copy goes on,
// so tests wait for the process, then for the finalize line, and read both stages from the log
// kept under the first process's id. Refused and declined runs also end with 0, which is why those
// tests look at the log or at the installed parts as well. The window tests build on the same
// setup and press the buttons by control id, 1005 to confirm and 1006 to decline.
class UninstallProgram : public testing::Test {
protected:
    void SetUp() override
    {
        SetEnvironmentVariableW(L"DARVANE_TEST_ADMIN", L"1");
        SetEnvironmentVariableW(L"DARVANE_LANG", L"en");
    }
};

// The name becomes part of the test's name, so it may hold only letters and digits. message_part
// is looked for inside the error output, not compared with the whole of it.
struct CliCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* message_part;
};

// Needs no installation and no environment of its own: the build's program is started directly,
// and its arguments alone decide the outcome.
class CommandLineOfTheProgram : public testing::TestWithParam<CliCase> {};

TEST_P(CommandLineOfTheProgram, EndsWithCode2AndTheParsersMessage)
{
    const CliCase& c = GetParam();
    ProgramRun run = start_program(test_build_program(), c.arguments);
    ASSERT_TRUE(run.process);
    EXPECT_EQ(run.wait(exit_limit), 2u);
    EXPECT_TRUE(contains(run.read_error_output(), c.message_part));
}

// Help and version count as errors here too, with code 2 and the option named in the message. The
// two monitor rows fail at different points: "100" has no comma at all, while "a,1" splits well
// and then fails on its x part.
INSTANTIATE_TEST_SUITE_P(
    Errors, CommandLineOfTheProgram,
    testing::Values(CliCase{"Help", {"--help"}, "--help"}, CliCase{"Version", {"--version"}, "--version"},
                    CliCase{"RunPluginOneValue", {"--run-plugin", "a.dll"}, "At least 2"},
                    CliCase{"FinalizeWithoutProduct", {"finalize", "--data-dir", "S:\\x"}, "--product is required"},
                    CliCase{"MonitorWithoutComma", {"--launch-monitor=100"}, "expected monitor point x,y"},
                    CliCase{"MonitorBadXAfterFinalize",
                            {"finalize", "--data-dir", "S:\\x", "--product", "p", "--launch-monitor=a,1"},
                            "invalid monitor x coordinate"}),
    [](const testing::TestParamInfo<CliCase>& info) { return std::string(info.param.name); });

// A copy of the program started on a folder that is no uninstaller data directory removes
// nothing of it, whichever side of the subcommand the monitor option stands.
TEST_F(UninstallProgram, FinalizeOnAForeignFolderRemovesNothing)
{
    remove_logs("Foreign");
    const fs::path root = local_app_data() / L"DarvaneTestForeign";
    const fs::path foreign = root / L"Foreign";
    write_file(foreign / L"precious.txt", "keep");
    // Never the build tree's program itself: a finalize run may schedule its own file for deletion.
    const fs::path program = root / L"program" / L"uninstall.exe";
    // Written first so that the folder exists, as CopyFileW creates none; FALSE then lets the copy
    // replace the empty file.
    write_file(program, "");
    ASSERT_TRUE(CopyFileW(test_build_program().c_str(), program.c_str(), FALSE));
    const std::string foreign_text = path_to_utf8(foreign);
    const std::vector<std::vector<std::string>> forms = {
        {"--launch-monitor=10,20", "finalize", "--data-dir", foreign_text, "--product", "Foreign"},
        {"finalize", "--data-dir", foreign_text, "--product", "Foreign", "--launch-monitor=10,20"},
    };
    // Both forms run on the same folder and program, so the second also depends on the first
    // having removed neither.
    for (const auto& arguments : forms) {
        ProgramRun run = start_program(program, arguments);
        ASSERT_TRUE(run.process);
        EXPECT_EQ(run.wait(exit_limit), 0u);
        const std::string log = read_log("Foreign", run.process_id);
        // The process started here is itself the finalize stage, so its exit is the end of the
        // work and its own id finds the log. No parent was passed, hence None.
        EXPECT_TRUE(contains(log, "finalize start: product=Foreign data_dir=" + foreign_text + " parent_pid=None")) << log;
        EXPECT_TRUE(contains(log, "refusing to remove " + foreign_text)) << log;
        EXPECT_TRUE(contains(log, "is not a finalize copy and stays in place")) << log;
        EXPECT_TRUE(fs::exists(foreign / L"precious.txt"));
        EXPECT_TRUE(fs::exists(program));
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

TEST_F(UninstallProgram, SilentUninstallRemovesTheWholeInstallationAndNothingElse)
{
    FixtureInstallation fixture("SilentProduct");
    // Without this check, a fixture that had set up nothing would look like a complete removal.
    ASSERT_TRUE(fixture.installed_parts_present());
    ProgramRun run = start_program(fixture.program(), {"--silent"});
    ASSERT_TRUE(run.process);
    EXPECT_EQ(run.wait(exit_limit), 0u);
    ASSERT_TRUE(wait_for_log_line(fixture.product(), run.process_id, finalize_complete, exit_limit))
        << read_log(fixture.product(), run.process_id);

    const std::string log = read_log(fixture.product(), run.process_id);
    // Compared with an empty text rather than a flag, so a failure prints which parts remained.
    EXPECT_EQ(fixture.installed_parts_left(), "") << log;
    EXPECT_TRUE(fixture.neighbours_intact());
    EXPECT_TRUE(contains(log, "INFO  uninstall start: product=SilentProduct version=1.0.0 app_dir=" +
                                  path_to_utf8(fixture.app_dir()) + " data_dir=" + path_to_utf8(fixture.data_dir()) +
                                  " silent=true"))
        << log;
    EXPECT_TRUE(contains(log, "INFO  [6/6] registry")) << log;
    // Finalize is told the id of the process that started it: for a process 312 the line ends in
    // Some(312).
    EXPECT_TRUE(contains(log, "INFO  finalize start: product=SilentProduct data_dir=" +
                                  path_to_utf8(fixture.data_dir()) + " parent_pid=Some(" +
                                  std::to_string(run.process_id) + ")"))
        << log;
}

TEST_F(UninstallProgram, UnreadableInstallInfoRemovesNothingAndFinalizeCleansTheDataDir)
{
    // The JSON breaks off after the first key, so the file exists but cannot be parsed and the
    // install folder stays unknown.
    FixtureInstallation fixture("BrokenProduct", {.info_text = "{\"product\": "});
    ProgramRun run = start_program(fixture.program(), {"--silent"});
    ASSERT_TRUE(run.process);
    EXPECT_EQ(run.wait(exit_limit), 0u);
    ASSERT_TRUE(wait_for_log_line(fixture.product(), run.process_id, finalize_complete, exit_limit));

    const std::string log = read_log(fixture.product(), run.process_id);
    EXPECT_TRUE(contains(log, "WARN  installer_info.json unreadable (")) << log;
    EXPECT_TRUE(contains(log, " - leaving the app dir in place")) << log;
    // The start line must be absent: the run goes to finalize without entering the removal steps,
    // so application, shortcut and registry key stay while the data folder goes.
    EXPECT_FALSE(contains(log, "uninstall start:")) << log;
    EXPECT_FALSE(fs::exists(fixture.data_dir()));
    EXPECT_TRUE(fs::exists(fixture.app_dir() / L"bin\\tool.dll"));
    EXPECT_TRUE(fs::exists(fixture.shortcut()));
    EXPECT_TRUE(fixture.arp_key_present());
    EXPECT_TRUE(fixture.neighbours_intact());
}

// Without any state file the data directory is still known by where it stands.
TEST_F(UninstallProgram, MissingStateFilesStillLetFinalizeRemoveTheDataDirInItsPlace)
{
    FixtureInstallation fixture("BareProduct");
    fs::remove(fixture.data_dir() / L"installer_info.json");
    fs::remove(fixture.data_dir() / L"installer_manifest.json");
    // Started without --silent and with nobody to press a button, so the run must end by itself
    // and not wait in a window.
    ProgramRun run = start_program(fixture.program(), {});
    ASSERT_TRUE(run.process);
    EXPECT_EQ(run.wait(exit_limit), 0u);
    ASSERT_TRUE(wait_for_log_line(fixture.product(), run.process_id, finalize_complete, exit_limit));
    EXPECT_FALSE(fs::exists(fixture.data_dir()));
    EXPECT_TRUE(fs::exists(fixture.app_dir() / L"app.exe"));
    EXPECT_TRUE(fixture.neighbours_intact());
}

TEST_F(UninstallProgram, SecondStartWhileTheLockIsHeldIsRefused)
{
    FixtureInstallation fixture("LockedProduct");
    // Takes the lock from the test process, with the data folder as part of its identity. It must
    // match what the program asks for, and held has to stay in scope until the run has ended.
    const std::optional<ProductLock> held =
        acquire_product_lock(LockNamespace::global, "Uninstall", fixture.data_dir());
    ASSERT_TRUE(held);
    ProgramRun run = start_program(fixture.program(), {"--silent"});
    ASSERT_TRUE(run.process);
    EXPECT_EQ(run.wait(exit_limit), 0u);
    EXPECT_TRUE(contains(read_log(fixture.product(), run.process_id),
                         "WARN  refused: another uninstall is already running for this product"));
    EXPECT_TRUE(fixture.installed_parts_present());
}

class UninstallWindow : public UninstallProgram {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the tests below may count on a
        // desktop.
        if (!has_desktop()) GTEST_SKIP() << "no desktop";
        UninstallProgram::SetUp();
    }
};

TEST_F(UninstallWindow, ConfirmedUninstallShowsProgressAndRemovesEverything)
{
    FixtureInstallation fixture("WindowProduct");
    ProgramRun run = start_program(fixture.program(), {});
    ASSERT_TRUE(run.process);
    HWND window = wait_for_window(run.process_id, L"UninstallerWnd", window_limit);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window_text(window), "Uninstall WindowProduct");
    EXPECT_EQ(child_text(window, 1002), "Version 1.0.0");
    // The question must name product, version and the actual folder, since this is what the user
    // agrees to.
    EXPECT_TRUE(contains(child_text(window, 1004), "Are you sure you want to remove WindowProduct 1.0.0 from:\n" +
                                                       path_to_utf8(fixture.app_dir())));
    EXPECT_EQ(child_text(window, 1005), "Yes, uninstall");
    // Checked while the window is open: nothing may be removed before the answer.
    EXPECT_TRUE(fixture.installed_parts_present());

    press_button(window, 1005);
    EXPECT_EQ(run.wait(exit_limit), 0u);
    ASSERT_TRUE(wait_for_log_line(fixture.product(), run.process_id, finalize_complete, exit_limit));
    const std::string log = read_log(fixture.product(), run.process_id);
    EXPECT_EQ(fixture.installed_parts_left(), "") << log;
    EXPECT_TRUE(fixture.neighbours_intact());
    // Shows that the removal came by way of the window and not the silent path.
    EXPECT_TRUE(contains(log, "silent=false")) << log;
    EXPECT_TRUE(contains(log, "INFO  spawning finalize step")) << log;
}

TEST_F(UninstallWindow, TheFinalizeStageTellsWhenTheUninstallIsComplete)
{
    FixtureInstallation fixture("CompleteProduct", {.show_complete = true});
    ProgramRun run = start_program(fixture.program(), {});
    HWND window = wait_for_window(run.process_id, L"UninstallerWnd", window_limit);
    ASSERT_NE(window, nullptr);
    press_button(window, 1005);
    // The first process must end without waiting for the message box, which is still to come.
    EXPECT_EQ(run.wait(exit_limit), 0u);
    // The box belongs to the finalize copy, shown once it has removed everything.
    HWND box = wait_for_window_titled(L"#32770", "Uninstall complete", exit_limit);
    ASSERT_NE(box, nullptr);
    // The text is compared whole against each child of the box, because the message sits in one
    // control among others, such as the button.
    const std::vector<std::string> texts = child_texts(box);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "CompleteProduct has been removed from your computer."),
              texts.end());
    // Looked at while the box is still open, so the message is true at the moment the user reads
    // it.
    EXPECT_EQ(fixture.installed_parts_left(), "");
    // Closes the box so that the finalize copy does not stay behind waiting for an answer.
    press_button(box, IDOK);
}

TEST_F(UninstallWindow, ASecondStartLeavesTheFirstWindowAndEndsAtOnce)
{
    FixtureInstallation fixture("TwiceProduct");
    ProgramRun first = start_program(fixture.program(), {});
    HWND window = wait_for_window(first.process_id, L"UninstallerWnd", window_limit);
    ASSERT_NE(window, nullptr);
    ProgramRun second = start_program(fixture.program(), {});
    // The second start ends while the first window is still unanswered, so it cannot have waited
    // for the lock to come free.
    EXPECT_EQ(second.wait(exit_limit), 0u);
    EXPECT_TRUE(contains(read_log(fixture.product(), second.process_id),
                         "WARN  refused: another uninstall is already running for this product"));
    // The refusal must not disturb the first run: its window is still there and still takes an
    // answer, here a no.
    EXPECT_TRUE(IsWindowVisible(window));
    press_button(window, 1006);
    EXPECT_EQ(first.wait(exit_limit), 0u);
    EXPECT_TRUE(fixture.installed_parts_present());
}

TEST_F(UninstallWindow, NoLeavesTheInstallationAsItWas)
{
    FixtureInstallation fixture("DeclinedProduct");
    ProgramRun run = start_program(fixture.program(), {});
    HWND window = wait_for_window(run.process_id, L"UninstallerWnd", window_limit);
    ASSERT_NE(window, nullptr);
    // Declining ends the program with 0, like a finished removal, so the installed parts are what
    // proves that nothing happened.
    press_button(window, 1006);
    EXPECT_EQ(run.wait(exit_limit), 0u);
    EXPECT_TRUE(fixture.installed_parts_present());
}

}  // namespace
}  // namespace darvane
