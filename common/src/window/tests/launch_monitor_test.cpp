/*
 * Checks the half of the launch monitor that needs no display: reading and writing the point as
 * text, the stored point, and the scaling and centring arithmetic. The parser runs through a table
 * of named cases, where the expected value is either a point or the exact error text. The other
 * tests compare worked numbers, with odd sizes and negative coordinates chosen to show which way a
 * half is cut off.
 */
#include "window/launch_monitor.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace darvane {
namespace {

struct PointCase {
    const char* name;
    const char* text;
    std::variant<LaunchMonitorPoint, std::string> expected;
};

class ParseMonitorPoint : public testing::TestWithParam<PointCase> {};

TEST_P(ParseMonitorPoint, GivesThePointOrTheParsersText)
{
    const PointCase& c = GetParam();
    EXPECT_EQ(parse_monitor_point(c.text), c.expected);
}

// "1,2,3" fails on y because the text is split at its first comma, which leaves "2,3" for y. An
// empty text has no comma, so it gets the general error and not the one for x.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseMonitorPoint,
    testing::Values(PointCase{"Plain", "100,200", LaunchMonitorPoint{100, 200}},
                    PointCase{"NegativeX", "-1920,0", LaunchMonitorPoint{-1920, 0}},
                    PointCase{"PlusSign", "+5,7", LaunchMonitorPoint{5, 7}},
                    PointCase{"Extremes", "-2147483648,2147483647", LaunchMonitorPoint{INT32_MIN, INT32_MAX}},
                    PointCase{"NoComma", "100", std::string("expected monitor point x,y")},
                    PointCase{"Empty", "", std::string("expected monitor point x,y")},
                    PointCase{"LetterX", "a,1", std::string("invalid monitor x coordinate")},
                    PointCase{"LeadingComma", ",1", std::string("invalid monitor x coordinate")},
                    PointCase{"TwoSigns", "+-1,1", std::string("invalid monitor x coordinate")},
                    PointCase{"OverflowX", "2147483648,0", std::string("invalid monitor x coordinate")},
                    PointCase{"ThreeParts", "1,2,3", std::string("invalid monitor y coordinate")},
                    PointCase{"SpaceBeforeY", "1, 2", std::string("invalid monitor y coordinate")},
                    PointCase{"MissingY", "1,", std::string("invalid monitor y coordinate")}),
    [](const testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

TEST(MonitorPointText, ReadsBackAsTheSamePoint)
{
    const LaunchMonitorPoint point{-1920, 540};
    EXPECT_EQ(monitor_point_text(point), "-1920,540");
    EXPECT_EQ(parse_monitor_point(monitor_point_text(point)), (std::variant<LaunchMonitorPoint, std::string>(point)));
}

// One test holds all the steps because the store cannot be undone: (0, 0) can be seen only while
// nothing in the process has stored a point.
TEST(LaunchMonitorCell, IsEmptyUntilStoredAndKeepsTheFirstStore)
{
    EXPECT_EQ(stored_launch_monitor(), (LaunchMonitorPoint{0, 0}));
    set_launch_monitor(10, 20);
    set_launch_monitor(30, 40);
    EXPECT_EQ(stored_launch_monitor(), (LaunchMonitorPoint{10, 20}));
}

struct ScaleCase {
    std::int32_t value;
    std::uint32_t dpi;
    std::int32_t expected;
};

TEST(ScaleForDpi, MultipliesThenTruncates)
{
    // 30 * 120 / 96 is 37.5 and gives 37. -7 * 120 / 96 is -8.75 and gives -8, where rounding down
    // would give -9.
    const ScaleCase cases[] = {
        {10, 144, 15}, {20, 144, 30}, {100, 144, 150}, {30, 144, 45},  // a control at 144 dpi
        {10, 120, 12}, {20, 120, 25}, {100, 120, 125}, {30, 120, 37},  // and at 120
        {600, 96, 600}, {-7, 120, -8},                                 // truncated toward zero
    };
    for (const ScaleCase& c : cases)
        EXPECT_EQ(scale_for_dpi(c.value, c.dpi), c.expected) << c.value << " at " << c.dpi;
}

TEST(CentredEdge, HalvesTheFreeRoomAndNeverGoesBeforeTheStart)
{
    EXPECT_EQ(centred_edge(0, 1280, 600), 340);
    // The free room is 1920 - 601 = 1319, and half of it is 659.5, cut to 659.
    EXPECT_EQ(centred_edge(-1920, 1920, 601), -1920 + 659);
    EXPECT_EQ(centred_edge(100, 800, 1000), 100);  // wider than the work area: its left edge
}

TEST(RectangleCentre, TruncatesEachHalfTowardZero)
{
    EXPECT_EQ(rectangle_centre(0, 0, 1280, 1024), (LaunchMonitorPoint{640, 512}));
    // The width 1921 is halved to 960 and added to the left edge, which gives -961. Halving the
    // sum of the two edges would give -960.
    EXPECT_EQ(rectangle_centre(-1921, 0, 0, 1081), (LaunchMonitorPoint{-1921 + 960, 540}));
}

}  // namespace
}  // namespace darvane
