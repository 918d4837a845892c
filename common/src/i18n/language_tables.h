#pragma once
// The language tables compiled into the program: one TOML text per language, in the order in
// which a language code is searched. The source that defines them is generated at configure
// time from languages/<code>.toml (embed_languages.cmake).

#include <span>
#include <string_view>

namespace darvane {

struct language_table {
    std::string_view code;  // "ar", "de", "en", ...
    std::string_view toml;
};

std::span<const language_table> embedded_language_tables();

}  // namespace darvane
