// Which road the whole program takes with its window: the removal in its own process, or
// through the elevated worker. The test build is told whether the user is an administrator and
// that the consent prompt is declined, so a program that elevates shows the "cancelled" box and
// removes nothing, and one that does not removes the installation itself.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "i18n/translations.h"
#include "program_fixture_win32.h"
#include "scoped_environment_win32.h"
#include "window_probe_win32.h"

namespace darvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testing_tools;

constexpr int id_yes = 1005;
constexpr const wchar_t* write_test_name = L".uninstall_write_test";

// The folders of the fixture in which writing is refused.
enum class Refused { none, app_dir, data_dir };

struct ChoiceCase {
    const char* name;
    bool admin;
    bool requires_admin;
    Refused refused;
    bool elevates;
};

void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.name;
}

// Wine does not enforce folder permissions: a folder standing where the write test creates its
// file makes that creation fail with access denied, the answer of a folder the user may not
// write in.
void refuse_writing_in(const fs::path& folder)
{
    fs::create_directories(folder / write_test_name);
}

class ElevationChoice : public testing::TestWithParam<ChoiceCase> {
protected:
    void SetUp() override
    {
        if (!has_desktop()) GTEST_SKIP() << "no desktop";
        environment_.set(L"DARVANE_LANG", L"en");
        environment_.set(L"DARVANE_TEST_ADMIN", GetParam().admin ? L"1" : L"0");
        environment_.set(L"DARVANE_TEST_UAC_RESULT", L"5");
    }

private:
    ScopedEnvironment environment_;
};

TEST_P(ElevationChoice, TakesTheRoadThatTheUserAndTheFoldersCallFor)
{
    const ChoiceCase& c = GetParam();
    FixtureInstallation fixture(std::string("Choice") + c.name, {.requires_admin = c.requires_admin});
    if (c.refused == Refused::app_dir) refuse_writing_in(fixture.app_dir());
    if (c.refused == Refused::data_dir) refuse_writing_in(fixture.data_dir());

    ProgramRun run = start_program(fixture.program(), {});
    ASSERT_TRUE(run.process);
    HWND window = wait_for_window(run.process_id, L"UninstallerWnd", window_limit);
    ASSERT_NE(window, nullptr);
    // The choice is made before the window opens; a write test that succeeded leaves no file.
    if (c.refused == Refused::none) {
        EXPECT_FALSE(fs::exists(fixture.app_dir() / write_test_name));
        EXPECT_FALSE(fs::exists(fixture.data_dir() / write_test_name));
    }
    press_button(window, id_yes);

    const BoxTexts box = press_first_box(run, exit_limit);
    EXPECT_EQ(run.wait(exit_limit), 0u);
    const std::string log = read_log(fixture.product(), run.process_id);
    ASSERT_EQ(box.shown(), c.elevates) << log;
    if (box.shown())
        EXPECT_NE(std::find(box.texts.begin(), box.texts.end(), tr("en", "uninstall.uac_cancelled")), box.texts.end())
            << box.all();
    EXPECT_EQ(contains(log, "WARN  elevated worker not started"), c.elevates) << log;
    EXPECT_EQ(contains(log, "INFO  spawning finalize step"), !c.elevates) << log;
    if (c.elevates) {
        EXPECT_TRUE(fixture.installed_parts_present()) << log;
    } else {
        ASSERT_TRUE(wait_for_log_line(fixture.product(), run.process_id, finalize_complete, exit_limit)) << log;
        EXPECT_EQ(fixture.installed_parts_left(), "") << read_log(fixture.product(), run.process_id);
    }
    EXPECT_TRUE(fixture.neighbours_intact());
}

// A user who is no administrator and an installation that requires administrator rights: the
// elevated road of uninstall_elevated_win32_test.cpp.
INSTANTIATE_TEST_SUITE_P(
    Roads, ElevationChoice,
    testing::Values(ChoiceCase{"AdministratorOfAPerMachineInstallation", true, true, Refused::none, false},
                    ChoiceCase{"UserWithWritableFolders", false, false, Refused::none, false},
                    ChoiceCase{"UserRefusedInTheAppDir", false, false, Refused::app_dir, true},
                    ChoiceCase{"UserRefusedInTheDataDir", false, false, Refused::data_dir, true}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace darvane
