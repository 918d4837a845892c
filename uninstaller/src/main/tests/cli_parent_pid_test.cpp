// The finalize stage's --parent-pid: a process id in decimal digits, nothing else.
#include "main/cli.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace darvane {
namespace {

// `name` becomes the end of the test's name, so it has to be unique in the list and made of
// letters, digits or underscores.
struct ParentPidCase {
    const char* name;
    const char* value;
    std::optional<std::uint32_t> parsed;  // nothing: the parser refuses the value
};

class ParentPid : public testing::TestWithParam<ParentPidCase> {};

TEST_P(ParentPid, IsReadInDecimalDigitsOnly)
{
    const ParentPidCase& c = GetParam();
    const std::vector<std::string> arguments = {"finalize", "--data-dir", "d", "--product", "p", "--parent-pid", c.value};
    const Result<Cli> cli = parse_cli(arguments);
    if (!c.parsed) {
        // The text after << is built only when the assertion fails, that is, when the parse
        // succeeded and there is a value to show.
        ASSERT_FALSE(cli.ok()) << "taken as " << cli->command->parent_pid.value_or(0);
        // The message has to name the option: a refusal for some other reason, such as a missing
        // --product, must not pass for this one.
        EXPECT_NE(cli.error().text().find("--parent-pid"), std::string::npos) << cli.error().text();
        return;
    }
    ASSERT_TRUE(cli.ok()) << cli.error().text();
    // Optionals are compared, so "0" has to give a present 0; a parser that took 0 for "no parent"
    // would fail here.
    EXPECT_EQ(cli->command->parent_pid, c.parsed);
}

// 4294967295 is the largest 32-bit number, and one more must be refused, not wrapped round to 0.
// "010" must give 10, not the octal 8.
INSTANTIATE_TEST_SUITE_P(
    Values, ParentPid,
    testing::Values(ParentPidCase{"Decimal", "4242", 4242u}, ParentPidCase{"Zero", "0", 0u},
                    ParentPidCase{"LeadingZeroIsStillDecimal", "010", 10u},
                    ParentPidCase{"Largest", "4294967295", 4294967295u},
                    ParentPidCase{"Hexadecimal", "0x10", std::nullopt},
                    ParentPidCase{"OctalPrefix", "0o10", std::nullopt},
                    ParentPidCase{"BinaryPrefix", "0b10", std::nullopt},
                    ParentPidCase{"Negative", "-1", std::nullopt}, ParentPidCase{"Plus", "+1", std::nullopt},
                    ParentPidCase{"Empty", "", std::nullopt}, ParentPidCase{"TrailingLetter", "12a", std::nullopt},
                    ParentPidCase{"Blank", " 12", std::nullopt},
                    ParentPidCase{"Beyond32Bits", "4294967296", std::nullopt},
                    ParentPidCase{"FarBeyond64Bits", "123456789012345678901234567890", std::nullopt}),
    [](const testing::TestParamInfo<ParentPidCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace darvane
