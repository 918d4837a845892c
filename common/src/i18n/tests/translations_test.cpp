#include "i18n/translations.h"

#include <gtest/gtest.h>

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace darvane {
namespace {

// The [uninstall] keys every language table carries.
constexpr std::array<std::string_view, 22> uninstall_keys = {
    "title",          "subtitle",          "confirm",        "yes",
    "no",             "removing",          "removing_shortcuts", "removing_state",
    "finalizing",     "complete_caption",  "complete_message",   "finalize_title",
    "finalize_subtitle", "waiting",        "removing_uninstaller", "removing_state2",
    "removing_install_dir", "done",        "fatal_caption",  "uac_cancelled",
    "spawn_failed",   "schedule_deletion",
};

std::set<std::string> places_in(std::string_view text) {
    std::set<std::string> places;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) {
            break;
        }
        places.emplace(text.substr(open + 1, close - open - 1));
    }
    return places;
}

// The parsed table, or the parser's message.
std::variant<toml::table, std::string> parse(std::string_view text) {
    try {
        return toml::parse(text);
    } catch (const toml::parse_error& error) {
        return std::string(error.description());
    }
}

const toml::table* uninstall_section(const std::variant<toml::table, std::string>& parsed) {
    const auto* table = std::get_if<toml::table>(&parsed);
    return table ? (*table)["uninstall"].as_table() : nullptr;
}

std::string parse_message(const std::variant<toml::table, std::string>& parsed) {
    const auto* message = std::get_if<std::string>(&parsed);
    return message ? *message : std::string();
}

TEST(EmbeddedTables, HoldTheLanguagesInSearchOrder) {
    std::vector<std::string_view> codes;
    for (const language_table& table : embedded_language_tables()) {
        codes.push_back(table.code);
    }
    EXPECT_EQ(codes, (std::vector<std::string_view>{"ar", "de", "en", "es", "fr", "it", "ja", "nl", "pl", "pt", "ru",
                                                     "tr", "zh"}));
}

// Every table parses and has exactly the uninstall keys, each with the places of its English text:
// a translation that drops or renames a place would show "{product}" or lose the value.
TEST(EmbeddedTables, EveryLanguageHasEveryKeyWithTheEnglishPlaces) {
    const auto& tables = embedded_language_tables();
    const auto english = std::find_if(tables.begin(), tables.end(), [](const auto& t) { return t.code == "en"; });
    ASSERT_NE(english, tables.end());
    const auto english_parsed = parse(english->toml);
    const toml::table* english_texts = uninstall_section(english_parsed);
    ASSERT_NE(english_texts, nullptr) << parse_message(english_parsed);

    for (const language_table& table : tables) {
        SCOPED_TRACE(std::string(table.code));
        const auto parsed = parse(table.toml);
        const toml::table* texts = uninstall_section(parsed);
        ASSERT_NE(texts, nullptr) << parse_message(parsed);
        EXPECT_EQ(texts->size(), uninstall_keys.size());
        for (std::string_view key : uninstall_keys) {
            SCOPED_TRACE(std::string(key));
            const auto text = (*texts)[key].value<std::string>();
            ASSERT_TRUE(text.has_value());
            EXPECT_FALSE(text->empty());
            EXPECT_EQ(places_in(*text), places_in((*english_texts)[key].value_or(std::string())));
        }
    }
}

struct lookup_case {
    const char* name;
    std::string_view lang;
    std::string_view key;
    std::string_view expected;
};

class EmbeddedLookup : public testing::TestWithParam<lookup_case> {};

TEST_P(EmbeddedLookup, GivesTheText) {
    EXPECT_EQ(tr(GetParam().lang, GetParam().key), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmbeddedLookup,
    testing::Values(lookup_case{"arabic_title", "ar", "uninstall.title", "إلغاء تثبيت {product}"},
                    lookup_case{"german_yes", "de", "uninstall.yes", "Ja, deinstallieren"},
                    lookup_case{"english_line_break_escape", "en", "uninstall.confirm",
                                "Are you sure you want to remove {product} {version} from:\n{path}\n\n"
                                "All product files, its shortcuts, and the Add/Remove Programs entry will be deleted."},
                    lookup_case{"unknown_language_falls_back_to_english", "xx", "uninstall.no", "No"},
                    lookup_case{"unknown_key_gives_the_key", "de", "uninstall.nothing_here", "uninstall.nothing_here"},
                    lookup_case{"section_alone_is_no_text", "en", "uninstall", "uninstall"}),
    [](const auto& info) { return std::string(info.param.name); });

// A small set of tables that shows each fallback: German lacks "b", "broken" does not parse.
const Translations& fixture_translations() {
    static const std::array<language_table, 3> tables = {{
        {"de", "# test\n[s]\na = \"de a\"\n[s.deeper]\nc = \"de c\"\n"},
        {"en", "top = \"en top\"\ncount = 3\nflag = true\nlist = [\"x\"]\n[s]\na = \"en a\"\nb = \"en b\"\n"},
        {"broken", "[s]\na = \"unterminated\n"},
    }};
    static const Translations translations = Translations::from_tables(tables);
    return translations;
}

class FixtureLookup : public testing::TestWithParam<lookup_case> {};

TEST_P(FixtureLookup, FallsBackToEnglishThenToTheKey) {
    EXPECT_EQ(fixture_translations().lookup(GetParam().lang, GetParam().key), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixtureLookup,
    testing::Values(lookup_case{"own_language_first", "de", "s.a", "de a"},
                    lookup_case{"nested_table_adds_a_segment", "de", "s.deeper.c", "de c"},
                    lookup_case{"missing_in_language_gives_english", "de", "s.b", "en b"},
                    lookup_case{"key_outside_a_section_stays_unflattened", "de", "top", "en top"},
                    lookup_case{"unparsable_table_gives_english", "broken", "s.a", "en a"},
                    lookup_case{"missing_everywhere_gives_key", "de", "s.z", "s.z"},
                    lookup_case{"english_missing_gives_key", "en", "s.c", "s.c"},
                    lookup_case{"number_is_no_text", "en", "count", "count"},
                    lookup_case{"boolean_is_no_text", "en", "flag", "flag"},
                    lookup_case{"array_is_no_text", "en", "list", "list"}),
    [](const auto& info) { return std::string(info.param.name); });

struct fill_case {
    const char* name;
    std::string_view text;
    std::vector<text_arg> args;
    std::string_view expected;
};

class FillTextArgs : public testing::TestWithParam<fill_case> {};

TEST_P(FillTextArgs, ReplacesNamedPlaces) {
    EXPECT_EQ(fill_text_args(std::string(GetParam().text), GetParam().args), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillTextArgs,
    testing::Values(
        fill_case{"every_named_place", "{product} {version}", {{"product", "Foo"}, {"version", "1.2"}}, "Foo 1.2"},
        fill_case{"every_occurrence", "{a}-{a}-{a}", {{"a", "x"}}, "x-x-x"},
        fill_case{"unnamed_place_stays", "{a} {b}", {{"a", "x"}}, "x {b}"},
        fill_case{"pair_without_place_changes_nothing", "plain", {{"a", "x"}}, "plain"},
        fill_case{"no_pairs", "{a}", {}, "{a}"},
        fill_case{"inserted_text_not_rescanned", "{a}{a}", {{"a", "{a}"}}, "{a}{a}"},
        fill_case{"later_pair_fills_earlier_value", "{a}", {{"a", "<{b}>"}, {"b", "x"}}, "<x>"},
        fill_case{"value_with_braces_kept", "{path}", {{"path", "C:\\{odd}"}}, "C:\\{odd}"},
        fill_case{"doubled_braces_keep_outer", "{{a}}", {{"a", "x"}}, "{x}"},
        fill_case{"unclosed_place_stays", "{a {a", {{"a", "x"}}, "{a {a"},
        fill_case{"blanks_make_another_name", "{ a }", {{"a", "x"}}, "{ a }"},
        fill_case{"names_are_case_sensitive", "{A}", {{"a", "x"}}, "{A}"},
        fill_case{"utf8_value", "{p}!", {{"p", "Программа"}}, "Программа!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatText, FillsTheTranslatedText) {
    EXPECT_EQ(format_text("en", "uninstall.confirm", {{"product", "Foo"}, {"version", "2.0"}, {"path", "C:\\Foo"}}),
              "Are you sure you want to remove Foo 2.0 from:\nC:\\Foo\n\n"
              "All product files, its shortcuts, and the Add/Remove Programs entry will be deleted.");
    EXPECT_EQ(format_text("fr", "uninstall.title", {{"product", "Foo"}}), "Désinstaller Foo");
}

TEST(FormatText, KeepsPlacesNoPairNames) {
    const std::string text = format_text("en", "uninstall.confirm", {{"product", "Foo"}});
    EXPECT_NE(text.find("remove Foo {version} from:\n{path}"), std::string::npos) << text;
}

TEST(FormatText, UnknownKeyGivesTheKey) {
    EXPECT_EQ(format_text("de", "uninstall.unknown", {{"product", "Foo"}}), "uninstall.unknown");
}

}  // namespace
}  // namespace darvane
