#include "state/plugin_context.h"

#include <gtest/gtest.h>

#include <string>

namespace darvane {
namespace {

TEST(ParsePluginContext, ReadsTheTenTextsInTheParentsCompactForm)
{
    const Result<PluginContext> context = parse_plugin_context(
        R"({"install_dir":"C:\\App","data_dir":"C:\\Data","product":"App","product_id":"app",)"
        R"("version":"1.2","exe":"C:\\App\\app.exe","log_path":"C:\\Temp\\App-uninstall-7.log",)"
        R"("inputs_json":"{\"k\":1}","lang":"fr","features_json":"[\"core\"]"})");
    ASSERT_TRUE(context.ok()) << context.error().text();
    EXPECT_EQ(context->install_dir, "C:\\App");
    EXPECT_EQ(context->data_dir, "C:\\Data");
    EXPECT_EQ(context->product, "App");
    EXPECT_EQ(context->product_id, "app");
    EXPECT_EQ(context->version, "1.2");
    EXPECT_EQ(context->exe, "C:\\App\\app.exe");
    EXPECT_EQ(context->log_path, "C:\\Temp\\App-uninstall-7.log");
    EXPECT_EQ(context->inputs_json, "{\"k\":1}");
    EXPECT_EQ(context->lang, "fr");
    EXPECT_EQ(context->features_json, "[\"core\"]");
}

TEST(ParsePluginContext, FourTextsDefaultToEmptyAndUnknownKeysAreIgnored)
{
    const Result<PluginContext> context = parse_plugin_context(
        R"({"install_dir":"I","product":"P","product_id":"","version":"V","exe":"E","log_path":"",)"
        R"("new_field":[1]})");
    ASSERT_TRUE(context.ok()) << context.error().text();
    EXPECT_EQ(context->data_dir, "");
    EXPECT_EQ(context->inputs_json, "");
    EXPECT_EQ(context->lang, "");
    EXPECT_EQ(context->features_json, "");
}

struct FailureCase {
    const char* name;
    std::string text;
    std::string error;
};

class ParsePluginContextFails : public testing::TestWithParam<FailureCase> {};

TEST_P(ParsePluginContextFails, WithTheReadersError)
{
    const Result<PluginContext> context = parse_plugin_context(GetParam().text);
    ASSERT_FALSE(context.ok());
    EXPECT_EQ(context.error().text(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParsePluginContextFails,
    testing::Values(
        FailureCase{"without_log_path", R"({"install_dir":"I","product":"P","product_id":"","version":"V","exe":"E"})",
                    "missing field `log_path`"},
        FailureCase{"repeated_key",
                    R"({"install_dir":"I","install_dir":"J","product":"P","product_id":"","version":"V","exe":"E","log_path":""})",
                    "duplicate field `install_dir`"},
        FailureCase{"null_text",
                    R"({"install_dir":"I","product":"P","product_id":null,"version":"V","exe":"E","log_path":""})",
                    "invalid type: null, expected a string"},
        FailureCase{"array_of_six", R"(["I","D","P","p","V","E"])",
                    "invalid length 6, expected struct PluginContext with 10 elements"},
        FailureCase{"not_a_record", "[] []", "trailing characters"},
        FailureCase{"a_number", "12", "invalid type: an integer, expected struct PluginContext"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace darvane
