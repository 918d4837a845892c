/*
 * Feeds argument lists to parse_cli and checks either the fields it fills or the message it
 * refuses with. The refused lines run as one parameterized test, which looks for a piece of the
 * message so that a refusal for the wrong reason does not pass. The accepted ones cover the plain
 * run, the top-level options, the plug-in mode and the finalize subcommand, alone and mixed.
 * Nothing is executed: the parser's answer is all that counts.
 */
#include "main/cli.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace darvane {
namespace {

// Taken by value, so that a test can write its command line as a braced list; the program's own
// name is not part of it.
Result<Cli> parse(std::vector<std::string> arguments)
{
    return parse_cli(arguments);
}

struct RejectedCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* message_part;  // a piece of the parser's message
};

class RejectedCommandLine : public testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedCommandLine, IsAParseErrorWithTheParsersMessage)
{
    const RejectedCase& c = GetParam();
    const Result<Cli> cli = parse(c.arguments);
    // Has to stop the test here, since a successful result holds no error whose text could be
    // read.
    ASSERT_FALSE(cli.ok());
    EXPECT_NE(cli.error().text().find(c.message_part), std::string::npos) << cli.error().text();
}

// Help and version requests are refused like an unknown option. In "--launch-monitor=1,2,3" the
// first comma ends x, which leaves "2,3" as y, hence the complaint about y and not about a missing
// comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedCommandLine,
    testing::Values(
        RejectedCase{"HelpOption", {"--help"}, "--help"}, RejectedCase{"ShortHelp", {"-h"}, "-h"},
        RejectedCase{"VersionOption", {"--version"}, "--version"},
        RejectedCase{"HelpAfterFinalize", {"finalize", "--data-dir", "d", "--product", "p", "--help"}, "--help"},
        RejectedCase{"UnknownOption", {"--bogus"}, "--bogus"},
        RejectedCase{"RunPluginOneValue", {"--run-plugin", "a.dll"}, "At least 2"},
        RejectedCase{"RunPluginFiveValues", {"--run-plugin", "a", "b", "c", "d", "e"}, "4"},
        RejectedCase{"FinalizeWithoutDataDir", {"finalize", "--product", "p"}, "--data-dir is required"},
        RejectedCase{"FinalizeWithoutProduct", {"finalize", "--data-dir", "d"}, "--product is required"},
        RejectedCase{"MonitorWithoutComma", {"--launch-monitor", "100"}, "expected monitor point x,y"},
        RejectedCase{"MonitorBadY", {"--launch-monitor=1,2,3"}, "invalid monitor y coordinate"},
        RejectedCase{"NegativeParentPid", {"finalize", "--data-dir", "d", "--product", "p", "--parent-pid", "-1"},
                     "--parent-pid"},
        RejectedCase{"ParentPidOver32Bits",
                     {"finalize", "--data-dir", "d", "--product", "p", "--parent-pid", "4294967296"}, "--parent-pid"},
        RejectedCase{"LangWithoutValue", {"--lang"}, "--lang"}),
    [](const testing::TestParamInfo<RejectedCase>& info) { return std::string(info.param.name); });

TEST(CommandLine, NoArgumentsIsTheNormalUninstallWithAWindow)
{
    const Result<Cli> cli = parse({});
    ASSERT_TRUE(cli.ok()) << cli.error().text();
    EXPECT_FALSE(cli->silent);
    // These are all optional fields: absent has to stay distinct from an empty or zero value.
    EXPECT_FALSE(cli->lang || cli->launch_monitor || cli->elevated_worker || cli->run_plugin || cli->command);
}

TEST(CommandLine, TakesTheValuesOfTheTopLevelOptions)
{
    // The point is joined to its option with "=", since a separate "-1920,540" starts like an
    // option. A negative x is ordinary: it lies on a monitor to the left of the primary one.
    const Result<Cli> cli = parse({"--silent", "--lang", "fr", "--elevated-worker", "pipe-1", "--launch-monitor=-1920,540"});
    ASSERT_TRUE(cli.ok()) << cli.error().text();
    EXPECT_TRUE(cli->silent);
    EXPECT_EQ(cli->lang, "fr");
    EXPECT_EQ(cli->elevated_worker, "pipe-1");
    EXPECT_EQ(cli->launch_monitor, (LaunchMonitorPoint{-1920, 540}));
}

TEST(CommandLine, RunPluginTakesTwoToFourValues)
{
    // The third set holds an empty value in the middle. It must be kept as a value of its own, or
    // "progress" would move from fourth place to third.
    for (const std::vector<std::string>& values : std::vector<std::vector<std::string>>{
             {"a.dll", "down"}, {"a.dll", "down", "pages"}, {"a.dll", "down", "", "progress"}}) {
        std::vector<std::string> arguments = {"--run-plugin"};
        arguments.insert(arguments.end(), values.begin(), values.end());
        const Result<Cli> cli = parse(arguments);
        ASSERT_TRUE(cli.ok()) << cli.error().text();
        // Comparing the whole list checks order and count too, and fails as well when the option
        // was not set.
        EXPECT_EQ(cli->run_plugin, values);
    }
}

TEST(CommandLine, FinalizeTakesItsOptions)
{
    // \xc3\xa9 is one accented letter in UTF-8; its two bytes have to come through unchanged. The
    // process id is the largest that 32 bits hold.
    const Result<Cli> cli = parse({"finalize", "--data-dir", "C:\\Users\\u\\AppData\\Local\\Pub\\Uninstall\\Prod",
                                   "--product", "Prod", "--parent-pid", "4294967295", "--display-name",
                                   "Prod \xc3\xa9", "--show-complete"});
    ASSERT_TRUE(cli.ok()) << cli.error().text();
    ASSERT_TRUE(cli->command);
    EXPECT_EQ(cli->command->product, "Prod");
    EXPECT_EQ(cli->command->parent_pid, 4294967295u);
    EXPECT_EQ(cli->command->display_name, "Prod \xc3\xa9");
    EXPECT_TRUE(cli->command->show_complete);
}

TEST(CommandLine, FinalizeOptionsAreOptionalBeyondDataDirAndProduct)
{
    const Result<Cli> cli = parse({"finalize", "--data-dir", "d", "--product", "p"});
    ASSERT_TRUE(cli.ok()) << cli.error().text();
    // An option left out gives nothing, not a default such as 0 or an empty name, so that later
    // code can tell the difference.
    EXPECT_FALSE(cli->command->parent_pid);
    EXPECT_FALSE(cli->command->display_name);
    EXPECT_FALSE(cli->command->show_complete);
}

TEST(CommandLine, LaunchMonitorIsAcceptedBeforeAndAfterFinalize)
{
    // The option belongs to the top level, yet it must also be found among finalize's own options,
    // both with "=" and as two arguments.
    const std::vector<std::vector<std::string>> forms = {
        {"--launch-monitor=10,20", "finalize", "--data-dir", "d", "--product", "p"},
        {"finalize", "--data-dir", "d", "--product", "p", "--launch-monitor=10,20"},
        {"finalize", "--data-dir", "d", "--launch-monitor", "10,20", "--product", "p"},
    };
    for (const auto& arguments : forms) {
        const Result<Cli> cli = parse(arguments);
        ASSERT_TRUE(cli.ok()) << cli.error().text();
        EXPECT_TRUE(cli->command);
        EXPECT_EQ(cli->launch_monitor, (LaunchMonitorPoint{10, 20}));
    }
}

TEST(CommandLine, FinalizeTogetherWithOtherModesStillParses)
{
    // --run-plugin would take up to four values, but after "a" and "b" the word "finalize" has to
    // end its list and start the subcommand. The parser accepts all three modes at once, so
    // choosing between them falls to its caller.
    const Result<Cli> cli =
        parse({"--elevated-worker", "p", "--run-plugin", "a", "b", "finalize", "--data-dir", "d", "--product", "x"});
    ASSERT_TRUE(cli.ok()) << cli.error().text();
    EXPECT_TRUE(cli->command && cli->elevated_worker && cli->run_plugin);
}

}  // namespace
}  // namespace darvane
