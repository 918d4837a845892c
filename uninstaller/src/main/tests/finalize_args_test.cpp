/*
 * Checks the helpers that prepare the finalize stage: the name of the program's copy, the
 * arguments that copy is started with, and the test of whether a data directory has the expected
 * layout. They are exercised as functions of text and numbers, with made-up paths that need not
 * exist. What one helper builds is partly checked by its counterpart, as with a copy's name and
 * its recognition.
 */
#include "main/finalize_args.h"

#include <gtest/gtest.h>

#include "error/utf.h"

namespace darvane {
namespace {

TEST(FinalizeCopyName, HoldsTheProcessIdAndTheTime)
{
    EXPECT_EQ(finalize_copy_name(4242, 1767000000123456789ull), "darvane-uninstall-4242-1767000000123456789.exe");
    // The same process id with another time has to give another name, so two copies made by one
    // process do not collide.
    EXPECT_NE(finalize_copy_name(7, 1), finalize_copy_name(7, 2));
}

TEST(FinalizeCopyName, IsRecognisedOnlyInItsOwnForm)
{
    // A generated name must be recognised, and the next line adds that letter case does not
    // matter, as in Windows file names. The refused forms lack a number, have an empty or
    // non-numeric one, or go on after ".exe".
    EXPECT_TRUE(is_finalize_copy_name(finalize_copy_name(4242, 17)));
    EXPECT_TRUE(is_finalize_copy_name("DARVANE-UNINSTALL-1-2.EXE"));
    EXPECT_FALSE(is_finalize_copy_name("uninstall.exe"));
    EXPECT_FALSE(is_finalize_copy_name("darvane-uninstall-1.exe"));
    EXPECT_FALSE(is_finalize_copy_name("darvane-uninstall--2.exe"));
    EXPECT_FALSE(is_finalize_copy_name("darvane-uninstall-1-x.exe"));
    EXPECT_FALSE(is_finalize_copy_name("darvane-uninstall-1-2.exe.txt"));
}

TEST(MonitorPointArg, IsOneArgumentWithSignedNumbers)
{
    EXPECT_EQ(monitor_point_arg({-1920, 540}), "--launch-monitor=-1920,540");
}

TEST(ProductFromDataDir, IsTheLastComponent)
{
    EXPECT_EQ(product_from_data_dir(utf8_to_path("C:\\Users\\u\\AppData\\Local\\Pub\\Uninstall\\Prod")), "Prod");
    // A trailing separator does not count as an empty last component; a bare root or an empty path
    // has no component to give, so the answer is empty.
    EXPECT_EQ(product_from_data_dir(utf8_to_path("C:\\Data\\Prod\\")), "Prod");
    EXPECT_EQ(product_from_data_dir(utf8_to_path("C:\\")), "");
    EXPECT_EQ(product_from_data_dir(utf8_to_path("")), "");
}

TEST(FinalizeArguments, NamesTheDataDirProductAndParent)
{
    const std::vector<std::string> expected = {
        "--launch-monitor=10,20", "finalize", "--data-dir", "C:\\L\\Pub\\Uninstall\\Prod", "--product", "Prod",
        "--parent-pid", "99"};
    // Here the display name is given without the wish for a message, below the wish without a
    // name. Either one alone adds nothing, so both calls give the same eight arguments.
    EXPECT_EQ(finalize_arguments({10, 20}, utf8_to_path("C:\\L\\Pub\\Uninstall\\Prod"), 99, "Prod Suite", false),
              expected);
    EXPECT_EQ(finalize_arguments({10, 20}, utf8_to_path("C:\\L\\Pub\\Uninstall\\Prod"), 99, std::nullopt, true),
              expected);
}

TEST(FinalizeArguments, AsksForTheCompletionMessageOnlyWithADisplayName)
{
    const std::vector<std::string> arguments =
        finalize_arguments({0, 0}, utf8_to_path("C:\\d\\Prod"), 1, "Prod Suite", true);
    // Eight arguments as before, then the option, its value and the flag: 11. The assertion stops
    // the test before an index could run past the end.
    ASSERT_EQ(arguments.size(), 11u);
    EXPECT_EQ(arguments[8], "--display-name");
    EXPECT_EQ(arguments[9], "Prod Suite");
    EXPECT_EQ(arguments[10], "--show-complete");
}

struct LayoutCase {
    const char* name;
    const char* data_dir;
    bool expected;
};

class DataDirLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(DataDirLayout, IsPublisherUninstallProductUnderLocalAppData)
{
    const LayoutCase& c = GetParam();
    EXPECT_EQ(in_data_dir_layout(utf8_to_path(c.data_dir), utf8_to_path("C:\\Users\\u\\AppData\\Local")), c.expected);
}

// "DotDotInside" has three components below Local with "Uninstall" in the middle, so a match by
// position alone would take ".." for the publisher; it really names AppData\Uninstall\Prod.
// "DotDotLeavesIt" climbs three levels from Uninstall and ends at AppData.
INSTANTIATE_TEST_SUITE_P(
    Paths, DataDirLayout,
    testing::Values(LayoutCase{"Layout", "C:\\Users\\u\\AppData\\Local\\Pub\\Uninstall\\Prod", true},
                    LayoutCase{"OtherCase", "c:\\users\\U\\appdata\\local\\Pub\\UNINSTALL\\Prod\\", true},
                    LayoutCase{"NotUninstallFolder", "C:\\Users\\u\\AppData\\Local\\Pub\\Programs\\Prod", false},
                    LayoutCase{"TooShallow", "C:\\Users\\u\\AppData\\Local\\Pub\\Uninstall", false},
                    LayoutCase{"TooDeep", "C:\\Users\\u\\AppData\\Local\\Pub\\Uninstall\\Prod\\bin", false},
                    LayoutCase{"Elsewhere", "D:\\Downloads\\Pub\\Uninstall\\Prod", false},
                    LayoutCase{"DotDotLeavesIt", "C:\\Users\\u\\AppData\\Local\\Pub\\Uninstall\\..\\..\\..", false},
                    LayoutCase{"DotDotInside", "C:\\Users\\u\\AppData\\Local\\..\\Uninstall\\Prod", false}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace darvane
