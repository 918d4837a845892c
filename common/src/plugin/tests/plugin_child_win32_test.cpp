#include "plugin/plugin_host_child_win32.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "error/system_error_win32.h"
#include "plugin/plugin_context_json.h"
#include "plugin/plugin_entry.h"
#include "plugin/tests/plugin_host_fixture_win32.h"
#include "process/child_process_win32.h"

namespace darvane {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using namespace testing_support;

// Runs the test host as the parent would, with `input` on its standard input, and returns its
// exit code.
std::uint32_t run_host(const std::vector<std::string>& arguments, std::string_view input)
{
    Result<child_process> child =
        child_process::start(beside_test_program(L"plugin_test_host.exe"), arguments, input.size());
    EXPECT_TRUE(child.ok()) << child.error().text();
    if (!child) return ~0u;
    EXPECT_TRUE(child->write_input_and_close(input).ok());
    WaitForSingleObject(child->process(), INFINITE);
    return child->exit_code().value().value();
}

class PluginHostChild : public testing::Test {
protected:
    std::string context_json(const std::string& inputs, std::string log_path = "use the test's log") const
    {
        PluginContext context;
        context.install_dir = "C:\\Program Files\\Test";
        context.data_dir = "C:\\ProgramData\\Test";
        context.product = "Test Product";
        context.product_id = "test.product";
        context.version = "2.5";
        context.exe = "C:\\Program Files\\Test\\test.exe";
        context.log_path = log_path == "use the test's log" ? path_to_utf8(*current_log_path()) : log_path;
        context.inputs_json = inputs;
        context.lang = "fr";
        return plugin_context_to_json(context).value();
    }

    std::string dll(const std::wstring& variant) const
    {
        return path_to_utf8(beside_test_program(L"test_plugin_" + variant + L".dll"));
    }

    plugin_log_file log;
};

TEST_F(PluginHostChild, HandsTheContextToThePluginInTheTable)
{
    EXPECT_EQ(run_host({"--run-plugin", dll(L"full"), "down"}, context_json("table")), 0u);
    EXPECT_THAT(log.lines(),
                ElementsAre("INFO  [plugin] entry down", "INFO  [plugin] version=1",
                            "INFO  [plugin] install_dir='C:\\Program Files\\Test'",
                            "INFO  [plugin] data_dir='C:\\ProgramData\\Test'", "INFO  [plugin] product='Test Product'",
                            "INFO  [plugin] product_id='test.product'", "INFO  [plugin] version_text='2.5'",
                            "INFO  [plugin] exe='C:\\Program Files\\Test\\test.exe'", "INFO  [plugin] log=set",
                            "INFO  [plugin] inputs_json='table'", "INFO  [plugin] emit_pages=set",
                            "INFO  [plugin] progress=(null)", "INFO  [plugin] lang='fr'",
                            "INFO  [plugin] features_json=(null)"));
}

TEST_F(PluginHostChild, EmptyTextsOfTheContextAreEmptyOrNullAsTheTableSays)
{
    // No data_dir, inputs_json, lang or features_json: the table still has texts where it must.
    const std::string json = R"({"install_dir":"I","product":"P","product_id":"","version":"V","exe":"E",)"
                             R"("log_path":)" +
                             nlohmann::json(path_to_utf8(*current_log_path())).dump() + "}";
    // The inputs slot is null, so the plug-in takes its command from the environment.
    SetEnvironmentVariableW(L"DARVANE_TEST_PLUGIN_COMMANDS", L"table");
    const std::uint32_t code = run_host({"--run-plugin", dll(L"up_only"), "up"}, json);
    SetEnvironmentVariableW(L"DARVANE_TEST_PLUGIN_COMMANDS", nullptr);
    EXPECT_EQ(code, 0u);
    // Empty texts of slots that are never null come as '' (an empty text), the others as (null).
    EXPECT_THAT(log.lines(),
                ElementsAre("INFO  [plugin] entry up", "INFO  [plugin] version=1", "INFO  [plugin] install_dir='I'",
                            "INFO  [plugin] data_dir=''", "INFO  [plugin] product='P'", "INFO  [plugin] product_id=''",
                            "INFO  [plugin] version_text='V'", "INFO  [plugin] exe='E'", "INFO  [plugin] log=set",
                            "INFO  [plugin] inputs_json=(null)", "INFO  [plugin] emit_pages=set",
                            "INFO  [plugin] progress=(null)", "INFO  [plugin] lang=''",
                            "INFO  [plugin] features_json=(null)"));
}

struct code_case {
    const char* name;
    std::wstring variant;
    std::string entry;
    std::optional<std::string> input;  // none: a context with the test's log
    std::uint32_t code;
    std::vector<std::string> lines;
};

class ChildExitCode : public PluginHostChild, public testing::WithParamInterface<code_case> {};

TEST_P(ChildExitCode, TellsTheParentWhatHappened)
{
    const code_case& item = GetParam();
    const std::string input = item.input.value_or(context_json("log:INFO:ran exit:7"));
    const std::string library =
        item.variant.empty() ? path_to_utf8(beside_test_program(L"no-such.dll")) : dll(item.variant);
    EXPECT_EQ(run_host({"--run-plugin", library, item.entry}, input), item.code);
    EXPECT_THAT(log.lines(), ElementsAreArray(item.lines));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChildExitCode,
    testing::Values(
        code_case{
            "entry_result", L"full", "down", std::nullopt, 7, {"INFO  [plugin] entry down", "INFO  [plugin] ran"}},
        code_case{"empty_input", L"full", "down", std::string(), 102, {}},
        code_case{"input_not_utf8", L"full", "down", "{\"install_dir\":\"\xFF\"}", 101, {}},
        code_case{"input_not_json", L"full", "down", "{", 102, {}},
        code_case{"context_without_exe",
                  L"full",
                  "down",
                  R"({"install_dir":"I","product":"P","product_id":"","version":"V","log_path":""})",
                  102,
                  {}},
        code_case{"dll_missing", L"", "down", std::nullopt, 110, {"ERROR [plugin] LoadLibrary failed"}},
        code_case{"no_abi_export",
                  L"no_abi",
                  "down",
                  std::nullopt,
                  111,
                  {"ERROR [plugin] plugin missing darvane_abi_version"}},
        code_case{
            "abi_version_2", L"abi_2", "down", std::nullopt, 112, {"ERROR [plugin] ABI mismatch: plugin 2, host 1"}},
        code_case{
            "no_down_entry", L"up_only", "down", std::nullopt, 113, {"ERROR [plugin] plugin missing darvane_down"}},
        code_case{
            "no_pages_entry", L"up_only", "pages", std::nullopt, 114, {"ERROR [plugin] plugin missing darvane_pages"}},
        code_case{"no_features_entry",
                  L"up_only",
                  "features",
                  std::nullopt,
                  0,
                  {"INFO  [plugin] plugin has no darvane_features - no feature selection"}},
        code_case{"unknown_name_without_up",
                  L"no_up",
                  "install",
                  std::nullopt,
                  113,
                  {"ERROR [plugin] plugin missing darvane_install"}},
        code_case{"up_without_up", L"no_up", "up", std::nullopt, 113, {"ERROR [plugin] plugin missing darvane_up"}},
        code_case{"up", L"up_only", "up", std::nullopt, 7, {"INFO  [plugin] entry up", "INFO  [plugin] ran"}},
        code_case{"unknown_name_runs_up",
                  L"full",
                  "install",
                  std::nullopt,
                  7,
                  {"INFO  [plugin] entry up", "INFO  [plugin] ran"}},
        code_case{
            "features", L"full", "features", std::nullopt, 7, {"INFO  [plugin] entry features", "INFO  [plugin] ran"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PluginHostChild, LevelsArePaddedToFiveCharacters)
{
    EXPECT_EQ(run_host({"--run-plugin", dll(L"full"), "down"},
                       context_json("log:INFO:one log:WARN:two log:ERROR:three log:DEBUG7:four")),
              0u);
    EXPECT_THAT(log.lines(), ElementsAre("INFO  [plugin] entry down", "INFO  [plugin] one", "WARN  [plugin] two",
                                         "ERROR [plugin] three", "DEBUG7 [plugin] four"));
}

TEST_F(PluginHostChild, LinesLoggedFromManyThreadsAtOnceStayWhole)
{
    EXPECT_EQ(run_host({"--run-plugin", dll(L"full"), "down"}, context_json("threads:8")), 0u);
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u + 8 * 50);
    const std::regex whole(R"(INFO  \[plugin\] thread [0-9]+ line [0-9]+)");
    for (std::size_t index = 1; index < lines.size(); ++index)
        EXPECT_TRUE(std::regex_match(lines[index], whole)) << lines[index];
}

TEST_F(PluginHostChild, AnEmptyLogPathRunsThePluginWithoutLogLines)
{
    EXPECT_EQ(run_host({"--run-plugin", dll(L"full"), "down"}, context_json("log:INFO:one exit:3", "")), 3u);
    EXPECT_THAT(log.lines(), ElementsAre());
}

TEST_F(PluginHostChild, OnlyTheLastPagesDescriptorIsSent)
{
    const std::string name = plugin_pipe_name("pages", GetCurrentProcessId(), 900);
    unique_file_handle pipe(CreateNamedPipeW(to_wide(name).c_str(), PIPE_ACCESS_INBOUND,
                                             PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 0, 4096, 0, nullptr));
    ASSERT_TRUE(pipe.valid());
    Result<child_process> child =
        child_process::start(beside_test_program(L"plugin_test_host.exe"),
                             std::vector<std::string>{"--run-plugin", dll(L"full"), "pages", name});
    ASSERT_TRUE(child.ok());
    ASSERT_TRUE(child->write_input_and_close(context_json("pages:first pages:second")).ok());
    ConnectNamedPipe(pipe.get(), nullptr);
    std::string received;
    char buffer[256];
    DWORD read = 0;
    while (ReadFile(pipe.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) received.append(buffer, read);
    WaitForSingleObject(child->process(), INFINITE);
    EXPECT_EQ(child->exit_code().value().value(), 0u);
    EXPECT_EQ(received, "second");
    EXPECT_THAT(log.lines(), ElementsAre("INFO  [plugin] entry pages",
                                         "WARN  [plugin] emit_pages called more than once; first descriptor dropped"));
}

}  // namespace
}  // namespace darvane
