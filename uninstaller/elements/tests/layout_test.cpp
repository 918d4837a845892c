// Layout in device-independent pixels with the plain metrics (a character is half the font
// size wide, a line 4/3 of it high), compared as whole outlines with places.
#include "elements/layout.h"

#include <gtest/gtest.h>

#include "elements/outline.h"

namespace darvane::elements {
namespace {

std::string laid_out(Element root)
{
    layout(root, PlainMetrics());
    return outline(root, {.bounds = true});
}

TEST(Layout, AutoRowsTakeTheirContentAndTheStarRowTheRest)
{
    Element footer = with(stack_panel(Orientation::horizontal, 10,
                                      {with(button("Yes", 0), [](Element& e) { e.width = 140; }),
                                       with(button("No", 1), [](Element& e) { e.width = 110; })}),
                          [](Element& e) { e.horizontal = Alignment::end; });
    Element root = window("T", 600, 360,
                          grid({RowHeight::automatic(), RowHeight::automatic(), RowHeight::star(), RowHeight::automatic()},
                               {title_bar("T"),
                                with(border(stack_panel(Orientation::vertical, 4,
                                                        {text_block("Title", 28, 600), text_block("Sub", 14)})),
                                     [](Element& e) { e.padding = {24, 12, 24, 4}; }),
                                with(border(text_block("Body")),
                                     [](Element& e) {
                                         e.margin = {24, 12, 24, 12};
                                         e.padding = uniform(16);
                                         e.corner_radius = 8;
                                         e.border_thickness = 1;
                                     }),
                                with(border(footer), [](Element& e) {
                                    e.height = 56;
                                    e.padding = {24, 0, 24, 24};
                                })}));
    // Title 38 high (28 * 4/3, rounded up) and subtitle 19, 4 apart, inside 12 + 4 of padding:
    // the header is 77; the footer 56; the card gets 360 - 32 - 77 - 56 - 24.
    EXPECT_EQ(laid_out(root),
              "Window \"T\" 600x360 @0,0 600x360\n"
              "  Grid rows=Auto,Auto,*,Auto @0,0 600x360\n"
              "    TitleBar \"T\" @0,0 600x32\n"
              "    Border padding=24,12,24,4 @0,32 600x77\n"
              "      StackPanel vertical spacing=4 @24,44 552x61\n"
              "        TextBlock \"Title\" size=28 weight=600 @24,44 552x38\n"
              "        TextBlock \"Sub\" size=14 @24,86 552x19\n"
              "    Border padding=16 radius=8 border=1 margin=24,12,24,12 @24,121 552x171\n"
              "      TextBlock \"Body\" size=14 @41,138 518x137\n"
              "    Border padding=24,0,24,24 height=56 @0,304 600x56\n"
              "      StackPanel horizontal spacing=10 align=right @316,304 260x32\n"
              "        Button \"Yes\" width=140 @316,304 140x32\n"
              "        Button \"No\" width=110 @466,304 110x32\n");
}

TEST(Layout, StarRowsShareWhatIsLeftInProportion)
{
    Element root = window("T", 100, 100,
                          grid({RowHeight::pixels(10), RowHeight::star(1), RowHeight::star(2)},
                               {text_block("a"), text_block("b"), text_block("c")}));
    layout(root, PlainMetrics());
    const Element& rows = root.children.front();
    EXPECT_EQ(rows.children[0].bounds, (Rect{0, 0, 100, 10}));
    EXPECT_EQ(rows.children[1].bounds, (Rect{0, 10, 100, 30}));
    EXPECT_EQ(rows.children[2].bounds, (Rect{0, 40, 100, 60}));
}

struct WrapCase {
    const char* name;
    const char* text;
    bool wrap;
    Size expected;
};

class TextMeasure : public testing::TestWithParam<WrapCase> {};

// Width 100 at size 10 holds 20 characters a line; a line is 14 high.
TEST_P(TextMeasure, WrapsAtWordsWithinTheWidthOnlyWhenAsked)
{
    const WrapCase& c = GetParam();
    Element text = with(text_block(c.text, 10), [&](Element& e) { e.wrap = c.wrap; });
    EXPECT_EQ(measure(text, 100, PlainMetrics()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextMeasure,
    testing::Values(WrapCase{"OneLine", "short text", true, {50, 14}},
                    WrapCase{"TwoLinesAtAWord", "twelve chars and nine more", true, {80, 28}},
                    WrapCase{"LineBreaksKept", "a\nb\nc", true, {5, 42}},
                    WrapCase{"NoWrapStaysOneLine", "twelve chars and nine more", false, {130, 14}},
                    WrapCase{"CharactersNotBytes", "\xc3\xa4\xc3\xb6\xc3\xbc", false, {15, 14}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(Layout, AScrollViewerKeepsTheFullHeightOfItsContent)
{
    Element root = window("T", 100, 50,
                          scroll_viewer(with(text_block("a\nb\nc\nd\ne\nf", 10), [](Element& e) { e.wrap = true; })));
    layout(root, PlainMetrics());
    const Element& viewer = root.children.front();
    EXPECT_EQ(viewer.bounds, (Rect{0, 0, 100, 50}));
    EXPECT_EQ(viewer.children.front().bounds, (Rect{0, 0, 100, 84}));
}

}  // namespace
}  // namespace darvane::elements
