/*
 * Reduces a locale name to the code of an embedded table, picks which source supplies that name,
 * and holds the one language recorded for the process. Choosing and recording are separate:
 * choose_language stores nothing, and ui_language sees only what record_ui_language was given.
 */
#include "i18n/ui_language.h"

#include <atomic>
#include <mutex>
#include <string>

#include "i18n/language_tables.h"

namespace darvane {
namespace {

constexpr std::string_view default_language = "en";

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The recorded language never changes once `recorded` is set, so readers need no lock.
std::once_flag record_once;
std::atomic<bool> recorded{false};
std::string recorded_language;

}  // namespace

std::string_view supported_language(std::string_view locale_name) {
    // Without a separator the position is npos and substr takes the whole name.
    std::string code(locale_name.substr(0, locale_name.find_first_of("-_")));
    for (char& c : code) {
        c = ascii_lower(c);
    }
    for (const language_table& table : embedded_language_tables()) {
        if (table.code == code) {
            // Returns the table's own view; one of the local code string would dangle.
            return table.code;
        }
    }
    return default_language;
}

std::string_view choose_language(const language_sources& sources) {
    if (sources.option) {
        return supported_language(*sources.option);
    }
    if (sources.environment && !sources.environment->empty()) {
        return supported_language(*sources.environment);
    }
    if (sources.locale) {
        return supported_language(*sources.locale);
    }
    return default_language;
}

bool record_ui_language(std::string_view lang) {
    bool recorded_now = false;
    std::call_once(record_once, [&] {
        recorded_language = lang;
        // Stored after the string is written. The release pairs with the acquire in ui_language,
        // so a reader that sees true also sees the complete string.
        recorded.store(true, std::memory_order_release);
        recorded_now = true;
    });
    // Stays false for a caller that lost the race; call_once has made it wait until the language
    // was recorded.
    return recorded_now;
}

std::string_view ui_language() {
    return recorded.load(std::memory_order_acquire) ? std::string_view(recorded_language) : default_language;
}

}  // namespace darvane
