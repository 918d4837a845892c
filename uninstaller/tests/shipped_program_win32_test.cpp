// uninstall.exe itself, the program as it ships: it asks the system, never the test settings that
// uninstall_test_build.exe takes its answers from. Every test setting is set to a value that
// changes what the test build does, and the shipped program still removes the installation as
// Wine answers (an administrator, no app package, no Windows App Runtime, the plug-in time limit
// of the product), silently and with its window.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "error/system_error_win32.h"
#include "error/utf.h"
#include "i18n/translations.h"
#include "program_fixture_win32.h"
#include "scoped_environment_win32.h"
#include "test_settings_win32.h"
#include "window_probe_win32.h"

namespace darvane {
namespace {

namespace fs = std::filesystem;
using namespace testing_tools;

constexpr int id_yes = 1005;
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

// Every test setting set to its changing value while the object lives, with a plug-in that
// pauses longer than the time limit they give. The test build's packaged check deletes the
// marker file that PACKAGED_ONCE names.
class EveryTestSetting {
public:
    explicit EveryTestSetting(const std::string& product)
        : marker_(local_app_data() / L"DarvaneTestShipped" / to_wide(product + "-packaged-once"))
    {
        write_file(marker_, "");
        environment_.set(L"DARVANE_LANG", L"en");
        environment_.set(L"DARVANE_TEST_PLUGIN_PAUSE_MS", plugin_pause_ms);
        environment_.set(L"DARVANE_TEST_PLUGIN_COMMANDS", L"log:INFO:plugin_down_finished");
        for (std::size_t index = 0; index < static_cast<std::size_t>(TestSetting::count); ++index) {
            const auto setting = static_cast<TestSetting>(index);
            const std::optional<std::wstring> value = changing_value(setting, marker_);
            if (!value) {
                ADD_FAILURE() << from_wide(test_setting_name(setting)) << " has no value in this test";
                continue;
            }
            environment_.set(test_setting_name(setting), *value);
        }
    }
    ~EveryTestSetting()
    {
        std::error_code ignored;
        fs::remove_all(marker_.parent_path(), ignored);
    }
    bool packaged_marker_kept() const { return fs::exists(marker_); }

private:
    fs::path marker_;
    ScopedEnvironment environment_;
};

struct ProgramOutcome {
    DWORD exit_code = 0;
    std::string log;   // with the finalize copy's lines once it has ended
    std::string left;  // what is left of the installation
    bool neighbours_intact = false;
    bool packaged_marker_kept = false;
    BoxTexts box;      // the first message box after Yes (window road)
};

enum class Road { silent, window };

// An uninstall of a fixture installation whose plug-in pauses, by `program`, with every test
// setting set. With the window, of a per-machine installation (it requires administrator
// rights): the confirmation is answered Yes, and a message box that follows is read and pressed.
// The log is taken once the program has ended and, unless a box ended the removal, its finalize
// copy has completed.
ProgramOutcome run_with_every_setting(const std::string& product, const fs::path& program, Road road)
{
    const EveryTestSetting settings(product);
    FixtureInstallation fixture(product, {.requires_admin = road == Road::window,
                                          .plugin_dll = test_plugin_dll(),
                                          .program = program});
    EXPECT_TRUE(fixture.installed_parts_present());
    ProgramRun run = start_program(fixture.program(), road == Road::silent ? std::vector<std::string>{"--silent"}
                                                                           : std::vector<std::string>{});
    EXPECT_TRUE(run.process);
    ProgramOutcome outcome;
    if (road == Road::window) {
        HWND window = wait_for_window(run.process_id, L"UninstallerWnd", window_limit);
        if (window == nullptr) {
            ADD_FAILURE() << "no window of the program: " << read_log(product, run.process_id);
            return outcome;
        }
        press_button(window, id_yes);
        outcome.box = press_first_box(run, exit_limit);
    }
    outcome.exit_code = run.wait(exit_limit);
    if (!outcome.box.shown()) EXPECT_TRUE(wait_for_log_line(product, run.process_id, finalize_complete, exit_limit));
    outcome.log = read_log(product, run.process_id);
    outcome.left = fixture.installed_parts_left();
    outcome.neighbours_intact = fixture.neighbours_intact();
    outcome.packaged_marker_kept = settings.packaged_marker_kept();
    return outcome;
}

// What the shipped program does on every road: it asked the system, which under Wine is an
// administrator's without a package or a Windows App Runtime, and the plug-in ran to its end.
void expect_asked_the_system(const ProgramOutcome& shipped)
{
    const std::string& log = shipped.log;
    EXPECT_EQ(shipped.exit_code, 0u);
    EXPECT_EQ(shipped.left, "") << log;
    EXPECT_TRUE(shipped.neighbours_intact);
    EXPECT_TRUE(contains(log, "INFO  plugin 'Pause': down")) << log;
    EXPECT_TRUE(contains(log, plugin_finished)) << log;
    EXPECT_TRUE(contains(log, "INFO  no suitable Windows App Runtime; using the Win32 UI")) << log;
    EXPECT_TRUE(shipped.packaged_marker_kept);
    EXPECT_FALSE(contains(log, "Explorer")) << log;
    EXPECT_FALSE(contains(log, "WARN")) << log;
    EXPECT_FALSE(contains(log, "ERROR")) << log;
}

TEST(ShippedProgram, SilentUninstallIgnoresEveryTestSetting)
{
    const ProgramOutcome shipped = run_with_every_setting("ShippedProduct", shipped_program(), Road::silent);
    expect_asked_the_system(shipped);
    EXPECT_TRUE(contains(shipped.log, "INFO  uninstall start: product=ShippedProduct version=1.0.0")) << shipped.log;
    EXPECT_TRUE(contains(shipped.log, " silent=true")) << shipped.log;
    EXPECT_TRUE(contains(shipped.log, "INFO  [6/6] registry")) << shipped.log;
}

// The settings are in force: the test build, run alike, stops the plug-in at the time limit they
// give, and its finalize copy takes itself for a packaged process.
TEST(ShippedProgram, TheSameSettingsChangeTheTestBuildsSilentRun)
{
    const ProgramOutcome test_build = run_with_every_setting("SettingsProduct", test_build_program(), Road::silent);
    const std::string& log = test_build.log;
    EXPECT_EQ(test_build.exit_code, 0u);
    EXPECT_EQ(test_build.left, "") << log;
    EXPECT_TRUE(contains(log, "INFO  plugin 'Pause': down")) << log;
    EXPECT_FALSE(contains(log, plugin_finished)) << log;
    EXPECT_TRUE(contains(log, "INFO  running inside a launcher's package; using the Win32 UI")) << log;
    EXPECT_FALSE(test_build.packaged_marker_kept);
}

// The window road, where the settings say: no administrator, the consent prompt declined. The
// shipped program is an administrator's under Wine, so it removes the per-machine installation
// in its own process and shows no box.
TEST(ShippedProgram, WindowedUninstallIgnoresEveryTestSetting)
{
    if (!has_desktop()) GTEST_SKIP() << "no desktop";
    const ProgramOutcome shipped = run_with_every_setting("ShippedWindowProduct", shipped_program(), Road::window);
    EXPECT_FALSE(shipped.box.shown()) << shipped.box.all();
    expect_asked_the_system(shipped);
    EXPECT_TRUE(contains(shipped.log, "INFO  uninstall start: product=ShippedWindowProduct version=1.0.0"))
        << shipped.log;
    EXPECT_TRUE(contains(shipped.log, " silent=false")) << shipped.log;
    EXPECT_TRUE(contains(shipped.log, "INFO  spawning finalize step")) << shipped.log;
    EXPECT_FALSE(contains(shipped.log, "elevated worker")) << shipped.log;
}

// The test build, run alike, fails its relaunch through Explorer, stays here with the Win32
// window, elevates and shows the box of the declined consent prompt: nothing is removed.
TEST(ShippedProgram, TheSameSettingsChangeTheTestBuildsWindowedRun)
{
    if (!has_desktop()) GTEST_SKIP() << "no desktop";
    const ProgramOutcome test_build = run_with_every_setting("SettingsWindowProduct", test_build_program(), Road::window);
    const std::string& log = test_build.log;
    EXPECT_EQ(test_build.exit_code, 0u);
    EXPECT_TRUE(test_build.box.holds_part(tr("en", "uninstall.uac_cancelled"))) << test_build.box.all();
    EXPECT_TRUE(contains(log, "WARN  Explorer relaunch failed (")) << log;
    EXPECT_TRUE(contains(log, "WARN  elevated worker not started: elevation cancelled or failed (code 5)")) << log;
    EXPECT_FALSE(contains(log, "INFO  plugin 'Pause': down")) << log;
    EXPECT_EQ(test_build.left, " app_dir data_dir shortcut registry_value arp_key") << log;
    EXPECT_TRUE(test_build.neighbours_intact);
    EXPECT_FALSE(test_build.packaged_marker_kept);
}

}  // namespace
}  // namespace darvane
