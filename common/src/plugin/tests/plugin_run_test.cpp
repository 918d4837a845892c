#include "plugin/plugin_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "log/logger.h"
#include "plugin/plugin_entry.h"

namespace darvane {
namespace {

using testing::ElementsAre;

class line_sink final : public log_sink {
public:
    explicit line_sink(std::vector<std::string>& lines) : lines_(lines) {}
    void append(std::string_view line) override { lines_.emplace_back(line.substr(25)); }

private:
    std::vector<std::string>& lines_;
};

std::vector<std::string>& logged()
{
    static std::vector<std::string> lines;
    static const bool installed = install_logger("test.log", std::make_unique<line_sink>(lines));
    (void)installed;
    return lines;
}

struct policy_case {
    const char* name;
    bool fail_on_required;
    bool required;
    bool fails;
};

class FailOrContinue : public testing::TestWithParam<policy_case> {};

TEST_P(FailOrContinue, FailsOnlyForARequiredPluginWhenAsked)
{
    std::vector<std::string>& lines = logged();
    lines.clear();
    PluginRun run;
    run.entry.required = GetParam().required;
    const Result<void> result = fail_or_continue(GetParam().fail_on_required, run, "plugin 'A' broke");
    if (GetParam().fails) {
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().text(), "plugin 'A' broke");
        EXPECT_THAT(lines, ElementsAre());
    } else {
        EXPECT_TRUE(result.ok());
        EXPECT_THAT(lines, ElementsAre("WARN  plugin 'A' broke (continuing)\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FailOrContinue,
                         testing::Values(policy_case{"fatal_and_required", true, true, true},
                                         policy_case{"fatal_but_optional", true, false, false},
                                         policy_case{"not_fatal_but_required", false, true, false},
                                         policy_case{"not_fatal_and_optional", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PluginPipeName, NamesKindProcessAndCounter)
{
    EXPECT_EQ(plugin_pipe_name("progress", 4242, 0), "\\\\.\\pipe\\darvane-progress-4242-0");
    EXPECT_EQ(plugin_pipe_name("pages", 1, 17), "\\\\.\\pipe\\darvane-pages-1-17");
}

TEST(PluginDllPath, IsTheFileInTheDataDirectory)
{
    PluginEntry entry;
    entry.name = "A";
    entry.file = "plugins/a.dll";
    EXPECT_EQ(plugin_dll_path("data", entry).value(), std::filesystem::path("data") / "plugins/a.dll");

    entry.file = "..\\elsewhere\\a.dll";
    const Result<std::filesystem::path> refused = plugin_dll_path("data", entry);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().text(),
              "plugin 'A' file ..\\elsewhere\\a.dll is not inside the data directory - refusing to load");
    entry.file = "C:\\Windows\\evil.dll";
    EXPECT_FALSE(plugin_dll_path("data", entry).ok());
}

struct export_case {
    const char* entry;
    std::string_view export_name;
    std::uint32_t missing_code;
};

TEST(EntryExport, ChoosesTheExportAndTheCodeWhenItIsMissing)
{
    const export_case cases[] = {
        {"down", "darvane_down", plugin_exit_no_entry}, {"pages", "darvane_pages", plugin_exit_no_pages_entry},
        {"features", "darvane_features", 0},            {"up", "darvane_up", plugin_exit_no_entry},
        {"install", "darvane_up", plugin_exit_no_entry}, {"Down", "darvane_up", plugin_exit_no_entry},
    };
    for (const export_case& item : cases) {
        EXPECT_EQ(entry_export(item.entry).export_name, item.export_name) << item.entry;
        EXPECT_EQ(entry_export(item.entry).missing_code, item.missing_code) << item.entry;
    }
}

TEST(PluginLogLine, PadsTheLevelToFiveCharactersWithoutATimeStamp)
{
    EXPECT_EQ(plugin_log_line("INFO", "hello"), "INFO  [plugin] hello\n");
    EXPECT_EQ(plugin_log_line("ERROR", "x"), "ERROR [plugin] x\n");
    EXPECT_EQ(plugin_log_line("VERBOSE", "x"), "VERBOSE [plugin] x\n");
    EXPECT_EQ(plugin_log_line("", ""), "      [plugin] \n");
}

}  // namespace
}  // namespace darvane
