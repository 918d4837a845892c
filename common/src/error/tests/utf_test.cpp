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

struct LowerCase {
    const char* name;
    std::string text;
    std::string lower;
};

class ToLower : public testing::TestWithParam<LowerCase> {};

TEST_P(ToLower, FollowsFullUnicodeLowerCasing)
{
    EXPECT_EQ(to_lower(GetParam().text), GetParam().lower);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToLower,
    testing::Values(
        LowerCase{"ascii_path", "C:\\Program Files\\APP", "c:\\program files\\app"},
        LowerCase{"latin_accents", "\xC3\x89T\xC3\x89 \xC3\x80", "\xC3\xA9t\xC3\xA9 \xC3\xA0"},
        LowerCase{"cyrillic", "\xD0\x9F\xD0\xA0\xD0\x9E", "\xD0\xBF\xD1\x80\xD0\xBE"},
        LowerCase{"capital_i_with_dot_becomes_two_characters", "\xC4\xB0", "i\xCC\x87"},
        LowerCase{"kelvin_sign", "\xE2\x84\xAA", "k"},
        LowerCase{"deseret_outside_the_basic_plane", "\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},
        LowerCase{"sigma_at_the_end_of_a_word_is_final", "\xCE\x9F\xCE\xA3 A", "\xCE\xBF\xCF\x82 a"},
        LowerCase{"sigma_inside_a_word_is_not", "\xCE\xA3\xCE\x9F\xCE\xA3\xCE\x9F",
                  "\xCF\x83\xCE\xBF\xCF\x83\xCE\xBF"},
        LowerCase{"sigma_alone_is_not_final", "\xCE\xA3", "\xCF\x83"},
        LowerCase{"final_sigma_looks_past_an_apostrophe", "A\xCE\xA3'", "a\xCF\x82'"},
        LowerCase{"malformed_bytes_become_replacement", "A\xFF", "a\xEF\xBF\xBD"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace darvane
