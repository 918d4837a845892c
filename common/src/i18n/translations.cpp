/*
 * Turns TOML tables into one flat map of texts per language and answers lookups from them, falling
 * back to English and then to the key. embedded_translations builds the shared object once, and tr
 * and format_text read from it. Filling runs on whatever the lookup returned, so a key without a
 * text passes through it as well.
 */
#include "i18n/translations.h"

#include <toml++/toml.h>

namespace darvane {
namespace {

constexpr std::string_view fallback_language = "en";

using text_map = std::map<std::string, std::string, std::less<>>;

// Walks the table depth first and carries the path so far in prefix: title inside [uninstall] is
// stored as "uninstall.title". The prefix is empty at the top level, where no dot is added.
void flatten(const toml::table& table, const std::string& prefix, text_map& out) {
    for (auto&& [key, node] : table) {
        std::string name = prefix;
        if (!name.empty()) {
            name += '.';
        }
        name += key.str();
        if (const auto* nested = node.as_table()) {
            flatten(*nested, name, out);
        } else if (const auto* text = node.as_string()) {
            // A quoted key with a dot can yield the same name as a nested one; the entry visited
            // later then wins.
            out.insert_or_assign(std::move(name), text->get());
        }
        // Numbers, booleans, dates and arrays carry no text for the user.
    }
}

text_map parse_table(std::string_view toml_text) {
    text_map texts;
    try {
        // Parsing finishes before flatten starts, so a syntax error leaves the map empty and not
        // half filled.
        flatten(toml::parse(toml_text), {}, texts);
    } catch (const toml::parse_error&) {
        // A table that does not parse leaves its language without texts: English stands in.
    }
    return texts;
}

}  // namespace

Translations Translations::from_tables(std::span<const language_table> tables) {
    Translations result;
    for (const language_table& table : tables) {
        // When two tables share a code, the later one replaces the earlier as a whole; their texts
        // are not merged.
        result.languages_.insert_or_assign(std::string(table.code), parse_table(table.toml));
    }
    return result;
}

// The pointer refers into languages_ and is valid only while this object lives and its maps are
// unchanged. Null covers both an unknown language and an unknown key.
const std::string* Translations::find(std::string_view lang, std::string_view key) const {
    auto language = languages_.find(lang);
    if (language == languages_.end()) {
        return nullptr;
    }
    auto text = language->second.find(key);
    return text == language->second.end() ? nullptr : &text->second;
}

std::string Translations::lookup(std::string_view lang, std::string_view key) const {
    if (const std::string* text = find(lang, key)) {
        return *text;
    }
    // English has just been searched when it was the language asked for, so a second search is
    // skipped.
    if (lang != fallback_language) {
        if (const std::string* text = find(fallback_language, key)) {
            return *text;
        }
    }
    return std::string(key);
}

const Translations& embedded_translations() {
    // A function-local static is built once; concurrent first callers wait for that build.
    static const Translations translations = Translations::from_tables(embedded_language_tables());
    return translations;
}

std::string tr(std::string_view lang, std::string_view key) {
    return embedded_translations().lookup(lang, key);
}

std::string fill_text_args(std::string text, std::span<const text_arg> args) {
    // The pairs run one after another over the whole text, so their order matters: with {"a",
    // "{b}"} then {"b", "x"}, "{a}" ends as "x", while the reverse order leaves "{b}".
    for (const auto& [name, value] : args) {
        std::string place(1, '{');
        place.append(name).append(1, '}');
        std::string filled;
        std::size_t from = 0;
        for (std::size_t at = text.find(place); at != std::string::npos; at = text.find(place, from)) {
            // For "Remove {product}?" with product "Foo", the place is found at 7, "Remove " and
            // "Foo" are appended, and from becomes 7 + 9 = 16, which leaves "?" for the append
            // after the loop.
            filled.append(text, from, at - from).append(value);
            from = at + place.size();
        }
        filled.append(text, from);
        text = std::move(filled);
    }
    return text;
}

std::string format_text(std::string_view lang, std::string_view key, std::span<const text_arg> args) {
    return fill_text_args(tr(lang, key), args);
}

std::string format_text(std::string_view lang, std::string_view key, std::initializer_list<text_arg> args) {
    return format_text(lang, key, std::span<const text_arg>(args.begin(), args.size()));
}

}  // namespace darvane
