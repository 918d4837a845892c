#include "plugin/plugin_host_parent_win32.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "error/system_error_win32.h"
#include "error/unique_handle_win32.h"
#include "plugin/plugin_context_json.h"
#include "plugin/tests/plugin_host_fixture_win32.h"

namespace darvane {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using namespace testing_support;

class PluginHostParent : public testing::Test {
protected:
    PluginHostParent()
    {
        InstallInfo info;
        info.product = "Test Product";
        info.version = "1.0";
        info.install_dir = path_to_utf8(data.path() / "app");
        context = build_plugin_context(info, data.path());
    }

    Result<void> run(const std::vector<PluginRun>& runs, bool fail_on_required = false,
                     std::chrono::milliseconds limit = plugin_time_limit)
    {
        return run_plugins(host, context, runs, "down", fail_on_required, limit);
    }

    std::string json_for(const PluginRun& run) const
    {
        PluginContext own = context;
        own.inputs_json = run.inputs_json;
        return plugin_context_to_json(own).value();
    }

    plugin_log_file log;
    scratch_folder data;
    PluginContext context;
    const std::filesystem::path host = beside_test_program(L"plugin_test_host.exe");
};

TEST_F(PluginHostParent, EmptyListSucceedsWithoutStartingAnything)
{
    const Result<void> result = run_plugins(data.path() / "no-such-program.exe", context, {}, "down", true);
    EXPECT_TRUE(result.ok());
    EXPECT_THAT(log.lines(), ElementsAre());
}

TEST_F(PluginHostParent, RunsTheEntryInAChildAndLogsItsLinesIntoTheSameFile)
{
    const Result<void> result = run({make_plugin(data, "A", "log:INFO:hello log:ERROR:bad exit:0")});
    ASSERT_TRUE(result.ok()) << result.error().text();
    EXPECT_THAT(log.lines(), ElementsAre("INFO  plugin 'A': down", "INFO  [plugin] entry down", "INFO  [plugin] hello",
                                         "ERROR [plugin] bad"));
}

struct policy_case {
    const char* name;
    bool fail_on_required;
    bool required;
    bool stops;
};

class FailedPlugin : public PluginHostParent, public testing::WithParamInterface<policy_case> {};

TEST_P(FailedPlugin, StopsOnlyWhenRequiredAndTheCallerSaysSo)
{
    const policy_case& item = GetParam();
    const Result<void> result =
        run({make_plugin(data, "A", "exit:1", L"full", item.required), make_plugin(data, "B", "log:INFO:b-ran")},
            item.fail_on_required);
    const std::vector<std::string> lines = log.lines();
    if (item.stops) {
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().text(), "plugin 'A' down returned failure");
        EXPECT_THAT(lines, Not(Contains("INFO  [plugin] b-ran")));
    } else {
        EXPECT_TRUE(result.ok());
        EXPECT_THAT(lines, Contains("WARN  plugin 'A' down returned failure (continuing)"));
        EXPECT_THAT(lines, Contains("INFO  [plugin] b-ran"));
    }
}

TEST_P(FailedPlugin, WithAnotherDigestIsNeverStarted)
{
    const policy_case& item = GetParam();
    PluginRun tampered = make_plugin(data, "A", "log:INFO:a-ran", L"full", item.required);
    tampered.entry.blake3 = std::string(64, '0');
    const Result<void> result = run({tampered, make_plugin(data, "B", "log:INFO:b-ran")}, item.fail_on_required);
    const std::vector<std::string> lines = log.lines();
    EXPECT_THAT(lines, Not(Contains("INFO  [plugin] a-ran")));
    EXPECT_THAT(lines, Not(Contains("INFO  plugin 'A': down")));
    if (item.stops) {
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().text(), "plugin 'A' hash mismatch - refusing to load");
        EXPECT_THAT(lines, Not(Contains("INFO  [plugin] b-ran")));
    } else {
        EXPECT_TRUE(result.ok());
        EXPECT_THAT(lines, Contains("WARN  plugin 'A' hash mismatch - refusing to load (continuing)"));
        EXPECT_THAT(lines, Contains("INFO  [plugin] b-ran"));
    }
}

INSTANTIATE_TEST_SUITE_P(Policies, FailedPlugin,
                         testing::Values(policy_case{"fatal_and_required", true, true, true},
                                         policy_case{"fatal_but_optional", true, false, false},
                                         policy_case{"not_fatal_but_required", false, true, false},
                                         policy_case{"not_fatal_and_optional", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PluginHostParent, AChildThatCrashesCountsAsAFailedPlugin)
{
    const Result<void> result = run({make_plugin(data, "A", "crash")}, true);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().text(), "plugin 'A' down returned failure");
}

TEST_F(PluginHostParent, AnUpperCaseDigestDoesNotMatch)
{
    PluginRun run = make_plugin(data, "A", "log:INFO:a-ran");
    for (char& ch : run.entry.blake3) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const Result<void> result = run_plugins(host, context, {run}, "down", true);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().text(), "plugin 'A' hash mismatch - refusing to load");
    EXPECT_THAT(log.lines(), Not(Contains("INFO  [plugin] a-ran")));
}

TEST_F(PluginHostParent, AMissingDllStopsTheListWithItsPath)
{
    PluginRun missing = make_plugin(data, "A", "");
    missing.dll_path = data.path() / "plugins" / "gone.dll";
    const Result<void> result = run({missing, make_plugin(data, "B", "log:INFO:b-ran")});
    ASSERT_FALSE(result.ok());
    EXPECT_THAT(result.error().messages(), ElementsAre("read plugin dll " + path_to_utf8(missing.dll_path),
                                                       system_error_text(ERROR_FILE_NOT_FOUND)));
    EXPECT_THAT(log.lines(), Not(Contains("INFO  [plugin] b-ran")));
}

TEST_F(PluginHostParent, AHostThatCannotBeStartedStopsTheListWithTheDllsPath)
{
    const PluginRun run = make_plugin(data, "A", "");
    const Result<void> result = run_plugins(data.path() / "no-such-host.exe", context,
                                            {run, make_plugin(data, "B", "log:INFO:b-ran", L"full", false)}, "down",
                                            false);
    ASSERT_FALSE(result.ok());
    EXPECT_THAT(result.error().messages(), ElementsAre("spawn plugin host for " + path_to_utf8(run.dll_path),
                                                       system_error_text(ERROR_FILE_NOT_FOUND)));
    EXPECT_THAT(log.lines(), Not(Contains("INFO  [plugin] b-ran")));
}

// The process of the child that logged "pid N", opened as soon as the line is there (while the
// child still runs); an empty handle when no such line came within `limit`.
unique_handle open_logged_child(const plugin_log_file& log, std::chrono::milliseconds limit)
{
    const std::string prefix = "INFO  [plugin] pid ";
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        for (const std::string& line : log.lines())
            if (line.starts_with(prefix))
                return unique_handle(OpenProcess(SYNCHRONIZE, FALSE, std::stoul(line.substr(prefix.size()))));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return unique_handle();
}

TEST_F(PluginHostParent, AChildThatNeverEndsIsKilledAtTheTimeLimitAndStopsTheList)
{
    std::optional<Result<void>> result;
    std::thread parent([&] {
        result = run({make_plugin(data, "A", "log:INFO:a-ran pid hang", L"full", false),
                      make_plugin(data, "B", "log:INFO:b-ran")},
                     false, std::chrono::seconds(3));
    });
    const unique_handle child = open_logged_child(log, std::chrono::seconds(30));
    parent.join();
    ASSERT_TRUE(child) << "the child never said its pid, or had gone before it could be opened";
    // Gone by the time the call returns, not only given up on.
    EXPECT_EQ(WaitForSingleObject(child.get(), 0), WAIT_OBJECT_0);
    ASSERT_FALSE(result->ok());
    EXPECT_EQ(result->error().text(), "plugin timed out after 3s");
    const std::vector<std::string> lines = log.lines();
    EXPECT_THAT(lines, Contains("INFO  [plugin] a-ran"));
    EXPECT_THAT(lines, Not(Contains("INFO  [plugin] b-ran")));
}

class progress_values {
public:
    plugin_progress_callback callback()
    {
        return [this](std::uint32_t value) {
            std::lock_guard guard(lock_);
            values_.push_back(value);
        };
    }
    std::vector<std::uint32_t> values()
    {
        std::lock_guard guard(lock_);
        return values_;
    }

private:
    std::mutex lock_;
    std::vector<std::uint32_t> values_;
};

TEST_F(PluginHostParent, ProgressArrivesInOrderAndAboveAHundredAsAHundred)
{
    const PluginRun run = make_plugin(data, "A", "progress:0 progress:50 progress:250");
    progress_values progress;
    const Result<void> result = run_plugin_in_host(host, run, json_for(run), "down", true, progress.callback());
    ASSERT_TRUE(result.ok()) << result.error().text();
    EXPECT_THAT(progress.values(), ElementsAre(0u, 50u, 100u));
}

TEST_F(PluginHostParent, ATrailingPartialProgressValueIsDropped)
{
    PluginRun run = make_plugin(data, "A", "");
    run.inputs_json = R"({"progress_bytes":"00000000320000006400000007"})";
    progress_values progress;
    const Result<void> result = run_plugin_in_host(beside_test_program(L"plugin_fake_host.exe"), run, json_for(run),
                                                   "down", true, progress.callback());
    ASSERT_TRUE(result.ok()) << result.error().text();
    EXPECT_THAT(progress.values(), ElementsAre(0u, 50u, 100u));
}

TEST_F(PluginHostParent, AChildThatNeverOpensTheProgressPipeDoesNotHoldTheParent)
{
    // The child fails before it opens any pipe: the reader's wait for it must still end.
    PluginRun run = make_plugin(data, "A", "");
    progress_values progress;
    const Result<void> result = run_plugin_in_host(host, run, "not json", "down", true, progress.callback());
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().text(), "plugin 'A' down returned failure");
    EXPECT_THAT(progress.values(), ElementsAre());
}

TEST_F(PluginHostParent, AProgressPipeNameThatIsTakenStopsTheRunBeforeTheChild)
{
    // Every name this process could use next is taken here.
    std::vector<unique_file_handle> squatted;
    for (std::uint32_t counter = 0; counter < 64; ++counter)
        squatted.emplace_back(
            CreateNamedPipeW(to_wide(plugin_pipe_name("progress", GetCurrentProcessId(), counter)).c_str(),
                             PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 256, 0, nullptr));
    const PluginRun run = make_plugin(data, "A", "log:INFO:a-ran");
    progress_values progress;
    const Result<void> result = run_plugin_in_host(host, run, json_for(run), "down", false, progress.callback());
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().messages().front(), "create progress pipe failed");
    EXPECT_THAT(log.lines(), Not(Contains("INFO  [plugin] a-ran")));
}

TEST_F(PluginHostParent, TheChildGetsTheDllAndTheEntryAndThePipeOnlyWithProgress)
{
    PluginRun run = make_plugin(data, "A", "");
    const std::filesystem::path arguments = data.path() / "arguments.txt";
    run.inputs_json = R"({"arguments":)" + nlohmann::json(path_to_utf8(arguments)).dump() + "}";
    const std::filesystem::path fake = beside_test_program(L"plugin_fake_host.exe");

    ASSERT_TRUE(run_plugin_in_host(fake, run, json_for(run), "down", true).ok());
    const std::string dll = path_to_utf8(run.dll_path);
    EXPECT_EQ(read_file(arguments), "--run-plugin\n" + dll + "\ndown\n");

    progress_values progress;
    ASSERT_TRUE(run_plugin_in_host(fake, run, json_for(run), "down", true, progress.callback()).ok());
    const std::string pipe_prefix = "\\\\.\\pipe\\darvane-progress-" + std::to_string(GetCurrentProcessId()) + "-";
    EXPECT_THAT(read_file(arguments), testing::StartsWith("--run-plugin\n" + dll + "\ndown\n\n" + pipe_prefix));
}

TEST_F(PluginHostParent, TheCheckedDllCannotBeReplacedWhileTheChildRuns)
{
    const PluginRun run = make_plugin(data, "A", "progress:1");
    const std::wstring dll = run.dll_path.wstring();
    const std::wstring moved = dll + L".moved";
    std::vector<DWORD> errors;
    // Called on the reader thread while the parent still watches the child.
    const auto try_to_replace = [&](std::uint32_t) {
        HANDLE writer = CreateFileW(dll.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
        errors.push_back(writer == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS);
        if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
        errors.push_back(MoveFileExW(dll.c_str(), moved.c_str(), 0) ? ERROR_SUCCESS : GetLastError());
        errors.push_back(DeleteFileW(dll.c_str()) ? ERROR_SUCCESS : GetLastError());
    };
    ASSERT_TRUE(run_plugin_in_host(host, run, json_for(run), "down", true, try_to_replace).ok());
    EXPECT_THAT(errors, ElementsAre(ERROR_SHARING_VIOLATION, ERROR_SHARING_VIOLATION, ERROR_SHARING_VIOLATION));
    // Once the call has returned the file is free again.
    EXPECT_TRUE(DeleteFileW(dll.c_str()));
}

}  // namespace
}  // namespace darvane
