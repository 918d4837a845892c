#include "process/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process/tests/quoting_cases.h"

namespace darvane {
namespace {

class QuoteArgument : public testing::TestWithParam<quoting_case> {};

TEST_P(QuoteArgument, GivesTheQuotedForm)
{
    EXPECT_EQ(quote_argument(GetParam().argument), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuoteArgument, testing::ValuesIn(quoting_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuildCommandLine, QuotesTheProgramAndEveryArgument)
{
    const std::vector<std::string> arguments{"--run-plugin", "C:\\Data\\my plug.dll", "down", "", "x\\"};
    EXPECT_EQ(build_command_line("C:\\Program Files\\App\\uninstall.exe", arguments),
              R"("C:\Program Files\App\uninstall.exe" "--run-plugin" "C:\Data\my plug.dll" "down" "" "x\\")");
    EXPECT_EQ(build_command_line("a.exe", {}), R"("a.exe")");
}

}  // namespace
}  // namespace darvane
