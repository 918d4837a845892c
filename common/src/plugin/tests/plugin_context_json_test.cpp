#include "plugin/plugin_context_json.h"

#include <gtest/gtest.h>

#include <memory>

#include "log/logger.h"
#include "state/plugin_context.h"

namespace darvane {
namespace {

PluginContext sample_context()
{
    return PluginContext{"C:\\App", "D:\\data", "Prod \"X\"", "prod.x", "1.0", "C:\\App\\bin\\x.exe", "",
                         "[]",      "de",       ""};
}

TEST(PluginContextToJson, WritesTheTenKeysInOrderCompactlyWithEscapes)
{
    EXPECT_EQ(plugin_context_to_json(sample_context()).value(),
              R"({"install_dir":"C:\\App","data_dir":"D:\\data","product":"Prod \"X\"","product_id":"prod.x",)"
              R"("version":"1.0","exe":"C:\\App\\bin\\x.exe","log_path":"","inputs_json":"[]","lang":"de",)"
              R"("features_json":""})");
}

TEST(PluginContextToJson, IsReadBackWhole)
{
    const PluginContext context = sample_context();
    const Result<PluginContext> read = parse_plugin_context(plugin_context_to_json(context).value());
    ASSERT_TRUE(read.ok()) << read.error().text();
    EXPECT_EQ(read->install_dir, context.install_dir);
    EXPECT_EQ(read->product, context.product);
    EXPECT_EQ(read->exe, context.exe);
    EXPECT_EQ(read->inputs_json, context.inputs_json);
    EXPECT_EQ(read->lang, context.lang);
}

TEST(PluginContextToJson, TextThatIsNotUtf8IsAnError)
{
    PluginContext context = sample_context();
    context.product = "\xFF";
    const Result<std::string> json = plugin_context_to_json(context);
    ASSERT_FALSE(json.ok());
    EXPECT_EQ(json.error().messages().front(), "write plugin context");
}

struct exe_case {
    const char* name;
    std::string install_dir;
    std::optional<std::string> exe;
    std::string expected;
};

class BuildPluginContextExe : public testing::TestWithParam<exe_case> {};

TEST_P(BuildPluginContextExe, JoinsTheExecutableToTheInstallDirectory)
{
    InstallInfo info;
    info.install_dir = GetParam().install_dir;
    info.exe = GetParam().exe;
    EXPECT_EQ(build_plugin_context(info, "D:\\data").exe, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildPluginContextExe,
    testing::Values(exe_case{"relative", "C:\\App", "bin/app.exe", "C:\\App\\bin\\app.exe"},
                    exe_case{"absolute_replaces_the_directory", "C:\\App", "D:\\Other\\app.exe", "D:\\Other\\app.exe"},
                    exe_case{"absent_leaves_one_backslash", "C:\\App", std::nullopt, "C:\\App\\"},
                    exe_case{"forward_slashes_in_the_directory", "C:/App/sub", "app.exe", "C:\\App\\sub\\app.exe"}),
    [](const auto& info) { return std::string(info.param.name); });

class null_sink final : public log_sink {
public:
    void append(std::string_view) override {}
};

// The log and the language are one per process: both states of the log path in one test.
TEST(BuildPluginContext, TakesTheInstallationAndThisProcesssLogAndLanguage)
{
    InstallInfo info;
    info.product = "P";
    info.product_id = "p.id";
    info.version = "3.1";
    info.install_dir = "C:\\App";
    PluginContext context = build_plugin_context(info, "D:\\data");
    EXPECT_EQ(context.install_dir, "C:\\App");
    EXPECT_EQ(context.data_dir, "D:\\data");
    EXPECT_EQ(context.product, "P");
    EXPECT_EQ(context.product_id, "p.id");
    EXPECT_EQ(context.version, "3.1");
    EXPECT_EQ(context.log_path, "");
    EXPECT_EQ(context.inputs_json, "");
    EXPECT_EQ(context.lang, "en");
    EXPECT_EQ(context.features_json, "");

    // A log whose file could not be opened still gives its path.
    install_logger("C:\\Temp\\P-uninstall-7.log", nullptr);
    EXPECT_EQ(build_plugin_context(info, "D:\\data").log_path, "C:\\Temp\\P-uninstall-7.log");
}

}  // namespace
}  // namespace darvane
