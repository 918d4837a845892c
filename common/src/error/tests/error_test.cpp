#include "error/error.h"

#include <gtest/gtest.h>

#include <string>

namespace darvane {
namespace {

Result<int> parse_digit(const std::string& text)
{
    if (text.size() != 1 || text[0] < '0' || text[0] > '9') return Error("not a digit");
    return text[0] - '0';
}

// Two layers, each adding its context, as a loader does with "read {}" and "parse {}".
Result<int> load_digit(const std::string& file, const std::string& text)
{
    return parse_digit(text).context("parse " + file).context("load settings");
}

TEST(Error, IsWrittenOutermostContextFirst)
{
    const Result<int> result = load_digit("digit.txt", "x");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().text(), "load settings: parse digit.txt: not a digit");
    EXPECT_EQ(result.error().cause(), "not a digit");
    EXPECT_EQ(result.error().messages(),
              (std::vector<std::string>{"load settings", "parse digit.txt", "not a digit"}));
}

TEST(Error, WithoutContextIsItsCause)
{
    EXPECT_EQ(Error("File not found. (2)", 2).text(), "File not found. (2)");
    EXPECT_EQ(Error("File not found. (2)", 2).system_code(), 2u);
    EXPECT_FALSE(Error("bad").system_code().has_value());
}

TEST(Error, ContextLeavesAValueAlone)
{
    const Result<int> result = load_digit("digit.txt", "7");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(*result, 7);
}

TEST(Error, VoidResultCarriesAnErrorOrNothing)
{
    Result<void> fine;
    EXPECT_TRUE(fine.ok());
    Result<void> failed = Result<void>(Error("denied")).context("remove C:\\App");
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().text(), "remove C:\\App: denied");
}

constexpr ErrorKind cancelled{"Cancelled"};
constexpr ErrorKind refused{"Refused"};

TEST(Error, KeepsItsSortThroughContextAndOnlyItsOwn)
{
    const Result<void> failed = Result<void>(Error(cancelled, "stopped")).context("run");
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().is(cancelled));
    EXPECT_FALSE(failed.error().is(refused));
    EXPECT_EQ(failed.error().kind()->name, "Cancelled");
    EXPECT_EQ(failed.error().text(), "run: stopped");
    // The same text without the sort is not of it.
    EXPECT_FALSE(Error("stopped").is(cancelled));
    EXPECT_EQ(Error("stopped").kind(), nullptr);
}

}  // namespace
}  // namespace darvane
