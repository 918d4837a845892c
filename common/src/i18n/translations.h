#pragma once
// Texts of the uninstaller, looked up by language code and flattened key ("uninstall.title"):
// the text in that language, else the English one, else the key itself, so a missing text
// shows as its key and a lookup never fails. Texts may hold named places such as {product},
// which format_text fills.

#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "i18n/language_tables.h"

namespace darvane {

// One named place and the value that replaces it: {"product", "Foo"} fills "{product}".
using text_arg = std::pair<std::string_view, std::string_view>;

class Translations {
public:
    // Parses each table; a table that is not valid TOML gives a language without texts.
    // Keys are the key path joined with "."; only string values are kept.
    static Translations from_tables(std::span<const language_table> tables);

    std::string lookup(std::string_view lang, std::string_view key) const;

private:
    using text_map = std::map<std::string, std::string, std::less<>>;
    std::map<std::string, text_map, std::less<>> languages_;

    const std::string* find(std::string_view lang, std::string_view key) const;
};

// The tables compiled into the program, parsed on the first call (once, thread-safe) and
// read-only afterwards.
const Translations& embedded_translations();

std::string tr(std::string_view lang, std::string_view key);

// Replaces, for each pair in order, every "{name}" of the current text by the value, left to
// right without rescanning inserted text. Places no pair names stay as they are.
std::string fill_text_args(std::string text, std::span<const text_arg> args);

std::string format_text(std::string_view lang, std::string_view key, std::span<const text_arg> args);
std::string format_text(std::string_view lang, std::string_view key, std::initializer_list<text_arg> args);

}  // namespace darvane
