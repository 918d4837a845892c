/*
 * Checks how one UI language is picked from an option, an environment value and a locale name, and
 * how the process keeps the one it records. Each case goes through choose_language, which settles
 * on a single source before matching it, so an unmatched code ends in "en" and does not move on to
 * the next source. The last test works on process-wide state that cannot be reset: its steps
 * depend on their order, and nothing else in the same process may record a language before it.
 */
#include "i18n/ui_language.h"

#include <gtest/gtest.h>

#include <string>

namespace darvane {
namespace {

struct choice_case {
    const char* name;
    language_sources sources;
    std::string_view expected;
};

class ChooseLanguage : public testing::TestWithParam<choice_case> {};

TEST_P(ChooseLanguage, PicksTheFirstGivenSource) {
    EXPECT_EQ(choose_language(GetParam().sources), GetParam().expected);
}

// "sr_Latn-RS" is cut at the "_" to "sr" and "-fr" is cut at position 0 to an empty code; neither
// has a table, hence "en". An empty option still wins over "de", while an empty environment value
// is passed over.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseLanguage,
    testing::Values(
        choice_case{"option_upper_case", {.option = "FR"}, "fr"},
        choice_case{"option_with_region", {.option = "pt-BR"}, "pt"},
        choice_case{"option_with_underscore", {.option = "zh_TW"}, "zh"},
        choice_case{"option_unknown", {.option = "xx"}, "en"},
        choice_case{"option_cut_at_first_separator", {.option = "sr_Latn-RS"}, "en"},
        choice_case{"option_starting_with_separator", {.option = "-fr"}, "en"},
        choice_case{"option_beats_environment_and_locale", {.option = "de", .environment = "ja", .locale = "ru-RU"}, "de"},
        choice_case{"empty_option_is_used_as_given", {.option = "", .environment = "de", .locale = "ru-RU"}, "en"},
        choice_case{"environment_beats_locale", {.environment = "ja", .locale = "ru-RU"}, "ja"},
        choice_case{"environment_with_codeset", {.environment = "es_ES.UTF-8", .locale = "ru-RU"}, "es"},
        choice_case{"empty_environment_gives_locale", {.environment = "", .locale = "de-DE"}, "de"},
        choice_case{"locale_with_script", {.locale = "zh-Hans-CN"}, "zh"},
        choice_case{"locale_without_table", {.locale = "sv-SE"}, "en"},
        choice_case{"empty_locale", {.locale = ""}, "en"},
        choice_case{"nothing_given", {}, "en"},
        choice_case{"upper_case_code", {.option = "TR"}, "tr"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SupportedLanguage, ReturnsEveryTableCode) {
    for (std::string_view code : {"ar", "de", "en", "es", "fr", "it", "ja", "nl", "pl", "pt", "ru", "tr", "zh"}) {
        // The added region sends each code through the cut: "ar-XX" must come back as "ar". A code
        // whose table is absent would come back as "en" and fail here.
        EXPECT_EQ(supported_language(std::string(code) + "-XX"), code);
    }
}

// One process records one language: later records change nothing.
TEST(UiLanguage, IsRecordedOnce) {
    EXPECT_EQ(ui_language(), "en");
    EXPECT_TRUE(record_ui_language("de"));
    EXPECT_EQ(ui_language(), "de");
    EXPECT_FALSE(record_ui_language("ar"));
    EXPECT_EQ(ui_language(), "de");
}

}  // namespace
}  // namespace darvane
