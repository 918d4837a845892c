#pragma once
// Arguments and their quoted forms, shared by the test of the quoting itself and the test that
// reads the quoted forms back with the system's own parser.

#include <string_view>

namespace darvane {

struct quoting_case {
    std::string_view name;
    std::string_view argument;
    std::string_view quoted;
};

inline constexpr quoting_case quoting_cases[] = {
    {"empty", "", R"("")"},
    {"plain_word", "down", R"("down")"},
    {"blanks_and_tabs", "My App\t2", "\"My App\t2\""},
    {"path_with_backslashes", R"(C:\Data\plugins\a.dll)", R"("C:\Data\plugins\a.dll")"},
    {"trailing_backslash", R"(C:\Data\)", R"("C:\Data\\")"},
    {"two_trailing_backslashes", R"(C:\Data\\)", R"("C:\Data\\\\")"},
    {"quote", R"(say "hi")", R"("say \"hi\"")"},
    {"backslash_before_quote", R"(a\"b)", R"("a\\\"b")"},
    {"three_backslashes_before_quote", R"(a\\\"b)", R"("a\\\\\\\"b")"},
    {"lone_quote", R"(")", R"("\"")"},
    {"name_that_tries_to_add_an_argument", R"(Foo" --silent ")", R"("Foo\" --silent \"")"},
    {"name_that_ends_in_backslash_then_argument", R"(Foo\" "--elevated-worker)",
     R"("Foo\\\" \"--elevated-worker")"},
    {"non_ascii_text", "Überprüfung ✓", R"("Überprüfung ✓")"},
};

}  // namespace darvane
