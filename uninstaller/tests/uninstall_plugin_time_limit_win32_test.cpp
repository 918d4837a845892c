// The whole program with a plug-in that never returns: the test build is given a short time
// limit for it, and the plug-in says which process it hangs in.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

#include "error/unique_handle_win32.h"
#include "program_fixture_win32.h"
#include "scoped_environment_win32.h"

namespace darvane {
namespace {

using namespace std::chrono_literals;
using namespace testing_tools;

// The process of the plug-in that logged "pid N" into the log of `process_id`, opened as soon
// as the line is there, while the plug-in still hangs; empty when no such line came in time.
unique_handle open_plugin_process(const std::string& product, DWORD process_id, std::chrono::milliseconds limit)
{
    const std::string marker = "[plugin] pid ";
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string log = read_log(product, process_id);
        const std::size_t at = log.find(marker);
        if (at != std::string::npos && log.find('\n', at) != std::string::npos)
            return unique_handle(OpenProcess(SYNCHRONIZE, FALSE, std::stoul(log.substr(at + marker.size()))));
        std::this_thread::sleep_for(10ms);
    }
    return unique_handle();
}

class PluginTimeLimit : public testing::Test {
protected:
    void SetUp() override
    {
        environment_.set(L"DARVANE_TEST_ADMIN", L"1");
        environment_.set(L"DARVANE_LANG", L"en");
        environment_.set(L"DARVANE_TEST_PLUGIN_TIMEOUT_MS", L"3000");
        environment_.set(L"DARVANE_TEST_PLUGIN_COMMANDS", L"pid hang");
    }

private:
    ScopedEnvironment environment_;
};

TEST_F(PluginTimeLimit, APluginThatNeverReturnsIsKilledAndTheRemovalGoesOn)
{
    FixtureInstallation fixture("HangingPlugin", {.plugin_dll = test_plugin_dll()});
    ProgramRun run = start_program(fixture.program(), {"--silent"});
    ASSERT_TRUE(run.process);
    const unique_handle plugin = open_plugin_process(fixture.product(), run.process_id, exit_limit);
    ASSERT_TRUE(plugin) << read_log(fixture.product(), run.process_id);
    EXPECT_EQ(run.wait(exit_limit), 0u);
    // Ended, not left hanging: nothing waits for it any more once the removal has moved on.
    EXPECT_EQ(WaitForSingleObject(plugin.get(), 0), WAIT_OBJECT_0);

    ASSERT_TRUE(wait_for_log_line(fixture.product(), run.process_id, finalize_complete, exit_limit))
        << read_log(fixture.product(), run.process_id);
    EXPECT_EQ(fixture.installed_parts_left(), "") << read_log(fixture.product(), run.process_id);
    EXPECT_TRUE(fixture.neighbours_intact());
}

}  // namespace
}  // namespace darvane
