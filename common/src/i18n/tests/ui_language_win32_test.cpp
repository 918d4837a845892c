/*
 * Checks the Windows half of the language choice against the real system: the reading direction of
 * a language, the path from option to variable to user locale, and the process's window layout.
 * The init cases set DARVANE_LANG through a guard object and call init_language, and those that
 * fall through to the locale hold only under de-DE, which a test of its own confirms. The layout
 * test records the process's language for good, so nothing in the same process may record one
 * earlier.
 */
#include "i18n/ui_language_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "i18n/ui_language.h"

namespace darvane {
namespace {

struct rtl_case {
    const char* name;
    std::string_view lang;
    bool expected;
};

class IsRtlLanguage : public testing::TestWithParam<rtl_case> {};

TEST_P(IsRtlLanguage, AsksTheSystemForTheReadingLayout) {
    EXPECT_EQ(is_rtl_language(GetParam().lang), GetParam().expected);
}

// "he" has no language table and is still expected to be right to left, because the answer comes
// from the system and not from the tables. The explicit length 3 keeps the NUL in the view; a
// plain literal would stop at "ar" and give true.
INSTANTIATE_TEST_SUITE_P(Cases, IsRtlLanguage,
                         testing::Values(rtl_case{"arabic", "ar", true},
                                         rtl_case{"hebrew_without_table", "he", true},
                                         rtl_case{"english", "en", false},
                                         rtl_case{"japanese", "ja", false},
                                         rtl_case{"unknown", "xx", false},
                                         rtl_case{"empty", "", false},
                                         rtl_case{"nul_is_not_cut_off", std::string_view("ar\0", 3), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sets or clears DARVANE_LANG for one test and clears it afterwards.
class LanguageVariable {
public:
    // A null value deletes the variable, so the case that wants it unset also holds when the
    // program was started with one.
    explicit LanguageVariable(const wchar_t* value) { SetEnvironmentVariableW(L"DARVANE_LANG", value); }
    ~LanguageVariable() { SetEnvironmentVariableW(L"DARVANE_LANG", nullptr); }
    // A copy would clear the variable in its own destructor while the first object still relies on
    // it.
    LanguageVariable(const LanguageVariable&) = delete;
    LanguageVariable& operator=(const LanguageVariable&) = delete;
};

struct init_case {
    const char* name;
    // nullopt means no option was given and lets the variable decide; "" is a given option and
    // ends in "en".
    std::optional<std::string_view> option;
    const wchar_t* variable;  // nullptr: not set
    std::string_view expected;
};

class InitLanguage : public testing::TestWithParam<init_case> {};

// The test runs with the user locale de-DE (LC_ALL=de_DE.UTF-8 under Wine).
TEST(UserLocale, IsGerman) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    // The count includes the terminating NUL and is 0 on failure.
    ASSERT_GT(GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH), 0);
    ASSERT_EQ(std::wstring(name), L"de-DE") << "the test program must run with the locale de-DE";
}

TEST_P(InitLanguage, ChoosesOptionThenVariableThenLocale) {
    // Has to stay alive across the init_language call, since its destructor clears the variable
    // again.
    const LanguageVariable variable(GetParam().variable);
    EXPECT_EQ(init_language(GetParam().option), GetParam().expected);
}

// L"" sets the variable to an empty text and nullptr removes it; both must reach the locale. "sv"
// against L"ja" shows that an option without a table does not hand over to the variable.
INSTANTIATE_TEST_SUITE_P(
    Cases, InitLanguage,
    testing::Values(init_case{"option_beats_variable", "FR", L"ja", "fr"},
                    init_case{"empty_option_ignores_variable", "", L"ja", "en"},
                    init_case{"variable_without_option", std::nullopt, L"ja", "ja"},
                    init_case{"variable_with_region", std::nullopt, L"pt-BR", "pt"},
                    init_case{"option_without_table", "sv", L"ja", "en"},
                    init_case{"empty_variable_gives_locale", std::nullopt, L"", "de"},
                    init_case{"unset_variable_gives_locale", std::nullopt, nullptr, "de"},
                    init_case{"variable_without_table_gives_english", std::nullopt, L"sv-SE", "en"},
                    // Read leniently, "ja-" and a lone surrogate would give Japanese.
                    init_case{"invalid_utf16_variable_gives_locale", std::nullopt, L"ja-\xD800", "de"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first language recorded stays, and a left-to-right one leaves the layout alone even when a
// right-to-left language is applied later (the opposite order is in rtl_layout_win32_test).
TEST(ApplyRtlLayout, FirstLanguageStaysLeftToRight) {
    // This call records "en", so the next one gets false from record_ui_language and never reaches
    // the layout change, although Arabic reads right to left.
    apply_rtl_layout("en");
    apply_rtl_layout("ar");
    EXPECT_EQ(ui_language(), "en");
    // Starts at a value other than 0, so that the 0 expected below must have been written by the
    // call.
    DWORD layout = 0xFFFF;
    ASSERT_TRUE(GetProcessDefaultLayout(&layout));
    EXPECT_EQ(layout, 0u);
}

}  // namespace
}  // namespace darvane
