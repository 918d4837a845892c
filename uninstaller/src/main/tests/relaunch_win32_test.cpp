// The relaunch through Explorer with one step of its chain made to fail (by the test side of the
// platform answers): the error names that step, carries the outer context with the program's
// path, and COM is left as the thread had it. Nothing is launched, since every step before the
// last one fails before the launch.
#include <gtest/gtest.h>

#include <windows.h>

#include <objbase.h>

#include <string>
#include <thread>
#include <vector>

#include "error/utf.h"
#include "main/relaunch_win32.h"
#include "process/exe_path_win32.h"

namespace darvane {
namespace {

// Runs `body` on a thread of its own, which starts outside any COM apartment.
template <typename Body>
void on_fresh_thread(Body body)
{
    std::thread(body).join();
}

class FailingStep {
public:
    explicit FailingStep(const wchar_t* step) { SetEnvironmentVariableW(L"DARVANE_TEST_RELAUNCH_FAIL", step); }
    ~FailingStep() { SetEnvironmentVariableW(L"DARVANE_TEST_RELAUNCH_FAIL", nullptr); }
};

std::string outer_context()
{
    return "relaunch " + path_to_utf8(*current_exe_path()) + " through Explorer";
}

struct StepCase {
    const char* name;
    const wchar_t* step;
    const char* context;  // null: the step adds none
};

void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << c.name;
}

class RelaunchStepFails : public testing::TestWithParam<StepCase> {};

TEST_P(RelaunchStepFails, TheErrorNamesTheStepAndComIsLeft)
{
    const StepCase& c = GetParam();
    on_fresh_thread([&] {
        FailingStep failing(c.step);
        Result<void> relaunched = relaunch_via_explorer();
        ASSERT_FALSE(relaunched.ok());
        std::vector<std::string> expected{outer_context()};
        if (c.context != nullptr) expected.push_back(c.context);
        std::vector<std::string> contexts = relaunched.error().messages();
        contexts.pop_back();  // the system's text of E_FAIL
        EXPECT_EQ(contexts, expected) << relaunched.error().text();
        EXPECT_EQ(relaunched.error().system_code(), static_cast<std::uint32_t>(E_FAIL));
        // Left the apartment it entered: this thread may now choose another model.
        const HRESULT entered = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        EXPECT_EQ(entered, S_OK);
        if (SUCCEEDED(entered)) CoUninitialize();
    });
}

INSTANTIATE_TEST_SUITE_P(
    Chain, RelaunchStepFails,
    testing::Values(StepCase{"Connect", L"connect", "connect to desktop Explorer"},
                    StepCase{"FindDesktop", L"find", "find Explorer desktop"},
                    StepCase{"ServiceProvider", L"service-provider", nullptr},
                    StepCase{"Browser", L"browser", "get desktop browser"},
                    StepCase{"View", L"view", "get desktop view"},
                    StepCase{"Automation", L"automation", "get desktop automation"},
                    StepCase{"Folder", L"folder", "get desktop folder"},
                    StepCase{"Application", L"application", nullptr},
                    StepCase{"Shell", L"shell", "get Explorer shell"},
                    StepCase{"Launch", L"launch", "launch through Explorer"}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(RelaunchViaExplorer, AFailedEntryIntoComLeavesNothing)
{
    on_fresh_thread([] {
        FailingStep failing(L"com");
        Result<void> relaunched = relaunch_via_explorer();
        ASSERT_FALSE(relaunched.ok());
        EXPECT_EQ(relaunched.error().messages().size(), 2u) << relaunched.error().text();
        EXPECT_EQ(relaunched.error().messages().front(), outer_context());
        // Nothing was entered, so nothing was left: the thread is still outside COM.
        const HRESULT entered = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        EXPECT_EQ(entered, S_OK);
        if (SUCCEEDED(entered)) CoUninitialize();
    });
}

TEST(RelaunchViaExplorer, AThreadInTheOtherModelKeepsItsApartment)
{
    on_fresh_thread([] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        Result<void> relaunched = relaunch_via_explorer();
        ASSERT_FALSE(relaunched.ok());
        EXPECT_EQ(relaunched.error().system_code(), static_cast<std::uint32_t>(RPC_E_CHANGED_MODE));
        EXPECT_EQ(relaunched.error().messages().front(), outer_context());
        // Still in its multithreaded apartment: entering again only counts up.
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
        CoUninitialize();
        CoUninitialize();
    });
}

}  // namespace
}  // namespace darvane
