// The front-end choice of the whole program under Wine: where the component front end cannot
// be used, the log says why and the Win32 window asks the question.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "program_fixture_win32.h"
#include "window_probe_win32.h"

namespace darvane {
namespace {

using namespace std::chrono_literals;
using namespace testing_tools;

constexpr auto limit = 30s;

struct ChoiceCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* line;
};

void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.name;
}

class FrontEndOfTheProgram : public testing::TestWithParam<ChoiceCase> {
protected:
    void SetUp() override
    {
        if (!has_desktop()) GTEST_SKIP() << "no desktop";
        SetEnvironmentVariableW(L"DARVANE_TEST_ADMIN", L"1");
        SetEnvironmentVariableW(L"DARVANE_LANG", L"en");
    }
};

TEST_P(FrontEndOfTheProgram, LogsWhyAndShowsTheWin32Window)
{
    const ChoiceCase& c = GetParam();
    FixtureInstallation fixture(std::string("FrontEnd") + c.name);
    ProgramRun run = start_program(fixture.program(), c.arguments);
    ASSERT_TRUE(run.process);
    HWND window = wait_for_window(run.process_id, L"UninstallerWnd", limit);
    ASSERT_NE(window, nullptr);
    const std::string log = read_log(fixture.product(), run.process_id);
    EXPECT_NE(log.find(std::string("INFO  ") + c.line + "\n"), std::string::npos) << log;
    EXPECT_TRUE(child_visible(window, 1005));
    press_button(window, 1006);
    EXPECT_EQ(run.wait(limit), 0u);
    EXPECT_TRUE(fixture.installed_parts_present());
}

INSTANTIATE_TEST_SUITE_P(
    Machines, FrontEndOfTheProgram,
    testing::Values(ChoiceCase{"Arabic", {"--lang", "ar"}, "right-to-left language ar; using the Win32 UI"},
                    // Wine has no Windows App Runtime, nor the call that would count its packages.
                    ChoiceCase{"NoRuntime", {}, "no suitable Windows App Runtime; using the Win32 UI"}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace darvane
