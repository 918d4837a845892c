// Branches of the whole program that its main road does not take: which mode a command line
// with several of them runs, a manifest that cannot be read, and a finalize copy that cannot be
// made, which ends in the error box (silent and unreadable-state runs: the fatal box and exit
// code 1; a window's removal: the "Failed to spawn finalize step" box). The programs are
// fixture installations' copies of the test build, started as Windows starts them.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "error/system_error_win32.h"
#include "error/utf.h"
#include "log/log_file_win32.h"
#include "plugin/plugin_entry.h"
#include "program_fixture_win32.h"
#include "scoped_environment_win32.h"
#include "window_probe_win32.h"

namespace darvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testing_tools;

class ProgramBranches : public testing::Test {
protected:
    void SetUp() override
    {
        environment_.set(L"DARVANE_TEST_ADMIN", L"1");
        environment_.set(L"DARVANE_LANG", L"en");
    }
    ScopedEnvironment environment_;
};

struct ModeCase {
    const char* name;
    std::vector<std::string> arguments;
    DWORD exit_code;
    // Shown by the mode that ran: a line in the log of the product "ModesFinalize", or a part of
    // the standard error; the plug-in host child opens no log.
    const char* finalize_log_part;
    const char* error_output_part;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class ModePrecedence : public ProgramBranches, public testing::WithParamInterface<ModeCase> {};

// Finalize before the plug-in host child, the plug-in host child before the elevated worker,
// the elevated worker before the (silent) uninstall: the installation is never touched.
TEST_P(ModePrecedence, OnlyTheFirstModeRuns)
{
    const ModeCase& c = GetParam();
    FixtureInstallation fixture("ModesProduct");
    remove_logs("ModesFinalize");
    ProgramRun run = start_program(fixture.program(), c.arguments);
    ASSERT_TRUE(run.process);
    EXPECT_EQ(run.wait(exit_limit), c.exit_code);
    const std::string error_output = run.read_error_output();
    const std::string finalize_log = read_log("ModesFinalize", run.process_id);
    if (c.finalize_log_part[0] != '\0') EXPECT_TRUE(contains(finalize_log, c.finalize_log_part)) << finalize_log;
    if (c.error_output_part[0] != '\0') EXPECT_TRUE(contains(error_output, c.error_output_part)) << error_output;
    EXPECT_TRUE(log_process_ids("ModesProduct").empty()) << "the uninstall opened its log";
    EXPECT_TRUE(fixture.installed_parts_present()) << fixture.installed_parts_left();
    remove_logs("ModesFinalize");
}

// A data directory for the finalize stage that does not exist: the stage removes nothing.
const std::string missing_data_dir = "C:\\DarvaneTestModes\\Missing";

INSTANTIATE_TEST_SUITE_P(
    Modes, ModePrecedence,
    testing::Values(
        ModeCase{"FinalizeBeforeEveryOtherMode",
                 {"--silent", "--elevated-worker", "darvane-test-no-such-pipe", "--run-plugin", "a.dll", "down",
                  "finalize", "--data-dir", missing_data_dir, "--product", "ModesFinalize"},
                 0,
                 "INFO  finalize start: product=ModesFinalize data_dir=C:\\DarvaneTestModes\\Missing parent_pid=None",
                 ""},
        // Without a context on its standard input the child ends with its own code.
        ModeCase{"PluginHostBeforeTheElevatedWorker",
                 {"--silent", "--elevated-worker", "darvane-test-no-such-pipe", "--run-plugin", "a.dll", "down"},
                 plugin_exit_unreadable_input, "", ""},
        ModeCase{"ElevatedWorkerBeforeTheUninstall",
                 {"--silent", "--elevated-worker", "darvane-test-no-such-pipe"}, 1, "", "elevated-worker error: "}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

struct ManifestCase {
    const char* name;
    bool remove_manifest;  // else its text is cut short
    const char* error_part;
};

void PrintTo(const ManifestCase& c, std::ostream* out) { *out << c.name; }

class UnreadableManifest : public ProgramBranches, public testing::WithParamInterface<ManifestCase> {};

// The removal runs with the empty manifest: no file of the list is an event of its own, and the
// app directory still goes as a whole.
TEST_P(UnreadableManifest, IsLoggedAndTheRemovalRunsWithoutAFileList)
{
    const ManifestCase& c = GetParam();
    FixtureInstallation fixture(std::string("Manifest") + c.name);
    const fs::path manifest = fixture.data_dir() / L"installer_manifest.json";
    if (c.remove_manifest)
        fs::remove(manifest);
    else
        write_file(manifest, "{\"version\":\"1.0.0\",\"files\":{");
    ProgramRun run = start_program(fixture.program(), {"--silent"});
    ASSERT_TRUE(run.process);
    EXPECT_EQ(run.wait(exit_limit), 0u);
    ASSERT_TRUE(wait_for_log_line(fixture.product(), run.process_id, finalize_complete, exit_limit));

    const std::string log = read_log(fixture.product(), run.process_id);
    const std::string warning = "WARN  manifest unreadable (" + std::string(c.error_part);
    EXPECT_TRUE(contains(log, warning)) << log;
    EXPECT_TRUE(contains(log, ") - skipping file list")) << log;
    EXPECT_TRUE(contains(log, "INFO  [1/3] shortcuts\n")) << log;
    EXPECT_TRUE(contains(log, "INFO  [2/3] state\n")) << log;
    EXPECT_TRUE(contains(log, "INFO  [3/3] registry\n")) << log;
    EXPECT_FALSE(contains(log, "app.exe\n")) << log;
    EXPECT_EQ(fixture.installed_parts_left(), "") << log;
    EXPECT_TRUE(fixture.neighbours_intact());
}

INSTANTIATE_TEST_SUITE_P(Manifests, UnreadableManifest,
                         testing::Values(ManifestCase{"Missing", true, "read "},
                                         ManifestCase{"CutShort", false, "parse installer_manifest.json: "}),
                         [](const testing::TestParamInfo<ManifestCase>& info) { return std::string(info.param.name); });

// Message boxes need a display.
class ProgramBoxes : public ProgramBranches {
protected:
    void SetUp() override
    {
        if (!has_desktop()) GTEST_SKIP() << "no desktop";
        ProgramBranches::SetUp();
    }
};

struct FatalCase {
    const char* name;
    FixtureOptions options;
    std::vector<std::string> arguments;
    std::string left;  // what the run leaves of the installation: the finalize copy's share
};

void PrintTo(const FatalCase& c, std::ostream* out) { *out << c.name; }

class UnstartableFinalizeCopy : public ProgramBoxes, public testing::WithParamInterface<FatalCase> {};

// The temporary folder cannot be made: a file stands where one of its folders should be. The
// error that main returns is shown whole in the fatal box, and the program ends with code 1.
TEST_P(UnstartableFinalizeCopy, EndsInTheFatalBoxWithCode1)
{
    const FatalCase& c = GetParam();
    FixtureInstallation fixture(std::string("Fatal") + c.name, c.options);
    const fs::path blocker = local_app_data() / L"DarvaneTestBlockedTemp" / to_wide(c.name);
    write_file(blocker, "a file, not a folder");
    const fs::path temp = blocker / L"temp";
    ProgramRun run;
    {
        ScopedEnvironment blocked;
        blocked.set(L"TMP", temp.wstring());
        run = start_program(fixture.program(), c.arguments);
    }
    ASSERT_TRUE(run.process);
    const BoxTexts box = press_first_box(run, exit_limit);
    EXPECT_EQ(box.caption, "Uninstall error");
    const std::string copy = path_to_utf8(temp / L"darvane-uninstall-") + std::to_string(run.process_id) + "-";
    EXPECT_TRUE(box.holds_part("copy finalize step to " + copy)) << box.all();
    EXPECT_TRUE(box.holds_part(".exe: " + system_error_text(ERROR_ALREADY_EXISTS))) << box.all();
    EXPECT_EQ(run.wait(exit_limit), 1u);
    EXPECT_EQ(fixture.installed_parts_left(), c.left);
    EXPECT_TRUE(fixture.neighbours_intact());
    std::error_code ignored;
    fs::remove_all(blocker.parent_path(), ignored);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, UnstartableFinalizeCopy,
    testing::Values(FatalCase{"Silent", {}, {"--silent"}, " app_dir data_dir"},
                    FatalCase{"UnreadableState",
                              {.info_text = "{\"product\": "},
                              {},
                              " app_dir data_dir shortcut registry_value arp_key"}),
    [](const testing::TestParamInfo<FatalCase>& info) { return std::string(info.param.name); });

// The program's file is gone when the window's removal has ended (as when something removed
// it meanwhile): the copy fails at every attempt and the box says so with the copy's context.
TEST_F(ProgramBoxes, FinalizeCopyThatCannotBeMadeIsToldAfterTheWindowsRemoval)
{
    FixtureInstallation fixture("SpawnFailProduct");
    ProgramRun run = start_program(fixture.program(), {});
    ASSERT_TRUE(run.process);
    HWND window = wait_for_window(run.process_id, L"UninstallerWnd", window_limit);
    ASSERT_NE(window, nullptr);
    const fs::path moved = fixture.data_dir() / L"uninstall-moved.exe";
    ASSERT_TRUE(MoveFileW(fixture.program().c_str(), moved.c_str())) << system_error_text(GetLastError());
    press_button(window, 1005);

    const BoxTexts box = press_first_box(run, exit_limit);
    EXPECT_EQ(box.caption, "Uninstall error");
    const std::string copy = path_to_utf8(temp_folder() / L"darvane-uninstall-") + std::to_string(run.process_id) + "-";
    EXPECT_TRUE(box.holds_part("Failed to spawn finalize step: copy finalize step to " + copy)) << box.all();
    EXPECT_TRUE(box.holds_part(".exe: could not copy " + path_to_utf8(fixture.program()) + " -> " + copy))
        << box.all();
    EXPECT_TRUE(box.holds_part(".exe after 50 attempts: " + system_error_text(ERROR_FILE_NOT_FOUND))) << box.all();
    EXPECT_EQ(run.wait(exit_limit), 0u);
    const std::string log = read_log(fixture.product(), run.process_id);
    EXPECT_TRUE(contains(log, "ERROR finalize spawn failed: copy finalize step to " + copy)) << log;
    // What the finalize copy would have removed.
    EXPECT_EQ(fixture.installed_parts_left(), " app_dir data_dir") << log;
}

}  // namespace
}  // namespace darvane
