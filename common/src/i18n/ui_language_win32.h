#pragma once
// The UI language as Windows gives it: the --lang option, else DARVANE_LANG, else the user's
// default locale, and the process's right-to-left window layout for languages that read so.

#include <optional>
#include <string_view>

namespace darvane {

// One of the language table codes; "en" when nothing names a language we have.
std::string_view init_language(std::optional<std::string_view> lang_option);

// Records `lang` as the process's UI language on the first call only; when that call records a
// right-to-left language, new windows of the process are laid out right to left.
void apply_rtl_layout(std::string_view lang);

bool is_rtl_language(std::string_view lang);

}  // namespace darvane
