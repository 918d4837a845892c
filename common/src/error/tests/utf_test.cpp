#include "error/utf.h"

#include <gtest/gtest.h>

#include <string>

namespace darvane {
namespace {

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;  // what the UTF-8 converts to
    bool valid;
};

class Utf8ToUtf16 : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16, ConvertsAndReplacesMalformedSequences)
{
    const Utf8Case& c = GetParam();
    EXPECT_EQ(utf8_to_utf16(c.utf8), c.utf16);
    EXPECT_EQ(is_valid_utf8(c.utf8), c.valid);
    if (c.valid) EXPECT_EQ(utf16_to_utf8(c.utf16), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToUtf16,
    testing::Values(
        Utf8Case{"ascii", "C:\\App", u"C:\\App", true},
        Utf8Case{"two_and_three_bytes", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", u"\u00e9t\u00e9 \u20ac", true},
        Utf8Case{"four_bytes_become_a_surrogate_pair", "\xF0\x9F\x98\x80", u"\U0001F600", true},
        Utf8Case{"replacement_character_itself", "\xEF\xBF\xBD", u"\uFFFD", true},
        Utf8Case{"lone_continuation_byte", "a\x80" "b", u"a\uFFFDb", false},
        Utf8Case{"overlong_slash", "\xC0\xAF", u"\uFFFD\uFFFD", false},
        Utf8Case{"encoded_surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", false},
        Utf8Case{"past_u10ffff", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", false},
        Utf8Case{"truncated_at_end", "ab\xE2\x82", u"ab\uFFFD", false},
        Utf8Case{"truncated_before_ascii", "\xE2\x82x", u"\uFFFDx", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf16ToUtf8, LoneSurrogatesBecomeReplacementCharacters)
{
    EXPECT_EQ(utf16_to_utf8(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(utf16_to_utf8(std::u16string{char16_t(0xDC00)}), "\xEF\xBF\xBD");
    EXPECT_EQ(utf16_to_utf8(std::u16string{u'x', char16_t(0xD83D)}), "x\xEF\xBF\xBD");
}

TEST(PathToUtf8, RoundTripsNonAsciiNames)
{
    const std::string name = "donn\xC3\xA9" "es/\xE6\x97\xA5\xE6\x9C\xAC";
    EXPECT_EQ(path_to_utf8(utf8_to_path(name)), name);
}

}  // namespace
}  // namespace darvane
