#pragma once
// The choice of the UI language and the one language recorded for the whole process.
// The Win32 half (reading the environment and the user's locale, right-to-left layout) is in
// ui_language_win32.h.

#include <optional>
#include <string_view>

namespace darvane {

// Where a language can come from, in the order of preference.
struct language_sources {
    std::optional<std::string_view> option = std::nullopt;       // --lang: used as given, even when empty
    std::optional<std::string_view> environment = std::nullopt;  // DARVANE_LANG, when set and valid text
    std::optional<std::string_view> locale = std::nullopt;       // the user's default locale name
};

// Cuts a locale name at its first "-" or "_" ("pt-BR" -> "pt"), lowers its ASCII letters and
// returns the language table with that code, else "en".
std::string_view supported_language(std::string_view locale_name);

// The first source present (an empty environment value counts as absent), through
// supported_language; "en" when none is.
std::string_view choose_language(const language_sources& sources);

// Records the process's UI language on the first call only; true when this call recorded it.
bool record_ui_language(std::string_view lang);

// The recorded UI language, "en" until one is recorded. Safe from any thread.
std::string_view ui_language();

}  // namespace darvane
