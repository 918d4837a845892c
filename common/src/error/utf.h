// Conversions between UTF-8, the framework's text, and UTF-16, the text of Win32. The lossy
// conversions put U+FFFD in place of every malformed sequence, as the system does when it
// shows such a name.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace darvane {

std::u16string utf8_to_utf16(std::string_view text);
std::string utf16_to_utf8(std::u16string_view text);
bool is_valid_utf8(std::string_view text);

// A path as UTF-8 text (from the native UTF-16 on Windows, the native bytes elsewhere).
std::string path_to_utf8(const std::filesystem::path& path);
std::filesystem::path utf8_to_path(std::string_view text);

// Full Unicode lower-casing: U+0130 becomes "i" and a combining dot, and a capital sigma at
// the end of a word becomes the final form. Malformed UTF-8 becomes U+FFFD.
std::string to_lower(std::string_view text);

// Decodes one character at `pos` and moves past it; a malformed sequence gives U+FFFD and
// moves past its longest valid beginning (at least one byte).
char32_t decode_utf8(std::string_view text, std::size_t& pos);
void append_utf8(std::string& out, char32_t ch);

constexpr char32_t replacement_character = 0xFFFD;

}  // namespace darvane
