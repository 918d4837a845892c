// uninstall.exe itself, the program as it ships: it asks the system, never the test settings that
// uninstall_test_build.exe takes its answers from. Every test setting is set to a value that
// changes what the test build does, and the shipped program still removes the installation as
// Wine answers (an administrator, no app package, no Windows App Runtime, the plug-in time limit
// of the product).
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "error/system_error_win32.h"
#include "error/utf.h"
#include "program_fixture_win32.h"
#include "scoped_environment_win32.h"
#include "test_settings_win32.h"

namespace darvane {
namespace {

namespace fs = std::filesystem;
using namespace testing_tools;

// The plug-in's last line: written only when its "down" entry ran to the end.
constexpr const char* plugin_finished = "plugin_down_finished";
// Longer than the time limit the settings give, far shorter than the product's.
constexpr const wchar_t* plugin_pause_ms = L"3000";

// A value for each test setting that makes the test build behave otherwise than by default:
// nothing for a setting that has none here yet.
std::optional<std::wstring> changing_value(TestSetting setting, const fs::path& packaged_marker)
{
    switch (setting) {
    case TestSetting::admin: return L"0";
    case TestSetting::packaged: return L"1";
    case TestSetting::packaged_once: return packaged_marker.wstring();
    case TestSetting::winui: return L"1";
    case TestSetting::relaunch_fail: return L"com";
    case TestSetting::plugin_timeout_ms: return L"300";
    case TestSetting::uac_result: return L"5";
    case TestSetting::worker_events: return L"1";
    case TestSetting::count: break;
    }
    return std::nullopt;
}

struct SilentRun {
    DWORD exit_code = 0;
    std::string log;  // with the finalize copy's lines
    bool packaged_marker_kept = false;
};

// A silent uninstall of a fixture installation whose plug-in pauses, by `program`, with every
// test setting set; the installation is checked gone and its neighbours kept.
SilentRun silent_run_with_every_setting(const std::string& product, const fs::path& program)
{
    const fs::path marker = local_app_data() / L"DarvaneTestShipped" / to_wide(product + "-packaged-once");
    write_file(marker, "");
    ScopedEnvironment environment;
    environment.set(L"DARVANE_LANG", L"en");
    environment.set(L"DARVANE_TEST_PLUGIN_PAUSE_MS", plugin_pause_ms);
    environment.set(L"DARVANE_TEST_PLUGIN_COMMANDS", L"log:INFO:plugin_down_finished");
    for (std::size_t index = 0; index < static_cast<std::size_t>(TestSetting::count); ++index) {
        const auto setting = static_cast<TestSetting>(index);
        const std::optional<std::wstring> value = changing_value(setting, marker);
        if (!value) {
            ADD_FAILURE() << from_wide(test_setting_name(setting)) << " has no value in this test";
            continue;
        }
        environment.set(test_setting_name(setting), *value);
    }

    FixtureInstallation fixture(product, {.plugin_dll = test_plugin_dll(), .program = program});
    EXPECT_TRUE(fixture.installed_parts_present());
    ProgramRun run = start_program(fixture.program(), {"--silent"});
    EXPECT_TRUE(run.process);
    SilentRun result;
    result.exit_code = run.wait(exit_limit);
    EXPECT_TRUE(wait_for_log_line(product, run.process_id, finalize_complete, exit_limit));
    result.log = read_log(product, run.process_id);
    EXPECT_EQ(fixture.installed_parts_left(), "") << result.log;
    EXPECT_TRUE(fixture.neighbours_intact());
    // The test build's packaged check deletes the marker.
    result.packaged_marker_kept = fs::exists(marker);
    std::error_code ignored;
    fs::remove_all(marker.parent_path(), ignored);
    return result;
}

TEST(ShippedProgram, SilentUninstallIgnoresEveryTestSetting)
{
    const SilentRun shipped = silent_run_with_every_setting("ShippedProduct", shipped_program());
    EXPECT_EQ(shipped.exit_code, 0u);
    const std::string& log = shipped.log;
    EXPECT_TRUE(contains(log, "INFO  uninstall start: product=ShippedProduct version=1.0.0")) << log;
    EXPECT_TRUE(contains(log, " silent=true")) << log;
    EXPECT_TRUE(contains(log, "INFO  plugin 'Pause': down")) << log;
    EXPECT_TRUE(contains(log, plugin_finished)) << log;
    EXPECT_TRUE(contains(log, "INFO  [6/6] registry")) << log;
    // Its finalize copy asks the system which window to show.
    EXPECT_TRUE(contains(log, "INFO  no suitable Windows App Runtime; using the Win32 UI")) << log;
    EXPECT_TRUE(shipped.packaged_marker_kept);
    EXPECT_FALSE(contains(log, "Explorer")) << log;
    EXPECT_FALSE(contains(log, "WARN")) << log;
    EXPECT_FALSE(contains(log, "ERROR")) << log;
}

// The settings are in force: the test build, run alike, stops the plug-in at the time limit they
// give, and its finalize copy takes itself for a packaged process.
TEST(ShippedProgram, TheSameSettingsChangeTheTestBuildsRun)
{
    const SilentRun test_build = silent_run_with_every_setting("SettingsProduct", test_build_program());
    const std::string& log = test_build.log;
    EXPECT_EQ(test_build.exit_code, 0u);
    EXPECT_TRUE(contains(log, "INFO  plugin 'Pause': down")) << log;
    EXPECT_FALSE(contains(log, plugin_finished)) << log;
    EXPECT_TRUE(contains(log, "INFO  running inside a launcher's package; using the Win32 UI")) << log;
    EXPECT_FALSE(test_build.packaged_marker_kept);
}

}  // namespace
}  // namespace darvane
