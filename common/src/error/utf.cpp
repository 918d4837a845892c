#include "error/utf.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace darvane {

namespace {

struct CaseMapping {
    char32_t from;
    char32_t to;
};

struct CodeRange {
    char32_t first;
    char32_t last;
};

#include "error/case_tables.inc"

bool in_ranges(const CodeRange* begin, const CodeRange* end, char32_t ch)
{
    const CodeRange* it = std::upper_bound(begin, end, ch, [](char32_t c, const CodeRange& r) { return c < r.first; });
    return it != begin && ch <= (it - 1)->last;
}

bool is_case_ignorable(char32_t ch)
{
    return in_ranges(std::begin(case_ignorable_ranges), std::end(case_ignorable_ranges), ch);
}

bool is_cased(char32_t ch)
{
    return in_ranges(std::begin(cased_ranges), std::end(cased_ranges), ch);
}

char32_t simple_lower(char32_t ch)
{
    const auto it = std::lower_bound(std::begin(lower_mappings), std::end(lower_mappings), ch,
                                     [](const CaseMapping& m, char32_t c) { return m.from < c; });
    return it != std::end(lower_mappings) && it->from == ch ? it->to : ch;
}

constexpr char32_t capital_sigma = 0x03A3;
constexpr char32_t small_sigma = 0x03C3;
constexpr char32_t final_sigma = 0x03C2;
constexpr char32_t capital_i_with_dot = 0x0130;
constexpr char32_t combining_dot_above = 0x0307;

// A sigma is final when a cased letter comes before it and none after it, looking past
// case-ignorable characters (apostrophes, combining marks) on both sides.
bool is_final_sigma(const std::vector<char32_t>& text, std::size_t at)
{
    std::size_t before = at;
    while (before > 0 && is_case_ignorable(text[before - 1])) --before;
    if (before == 0 || !is_cased(text[before - 1])) return false;
    std::size_t after = at + 1;
    while (after < text.size() && is_case_ignorable(text[after])) ++after;
    return after == text.size() || !is_cased(text[after]);
}

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

char32_t decode_utf8(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t ch = 0;
    // The range of the second byte excludes overlong forms, surrogates and values past U+10FFFF.
    unsigned char second_min = 0x80, second_max = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        ch = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        ch = lead & 0x0F;
        if (lead == 0xE0) second_min = 0xA0;
        if (lead == 0xED) second_max = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        ch = lead & 0x07;
        if (lead == 0xF0) second_min = 0x90;
        if (lead == 0xF4) second_max = 0x8F;
    } else {
        ++pos;
        return replacement_character;
    }
    std::size_t i = 1;
    for (; i < length; ++i) {
        if (pos + i >= text.size()) break;
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        const bool fits = i == 1 ? byte >= second_min && byte <= second_max : is_continuation(byte);
        if (!fits) break;
        ch = (ch << 6) | (byte & 0x3F);
    }
    pos += i;
    return i == length ? ch : replacement_character;
}

void append_utf8(std::string& out, char32_t ch)
{
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = replacement_character;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

std::u16string utf8_to_utf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t ch = decode_utf8(text, pos);
        if (ch < 0x10000) {
            out += static_cast<char16_t>(ch);
        } else {
            out += static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string utf16_to_utf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            append_utf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            append_utf8(out, replacement_character);
        } else {
            append_utf8(out, unit);
        }
    }
    return out;
}

std::string to_lower(std::string_view text)
{
    std::vector<char32_t> chars;
    chars.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) chars.push_back(decode_utf8(text, pos));
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t ch = chars[i];
        if (ch == capital_sigma) {
            append_utf8(out, is_final_sigma(chars, i) ? final_sigma : small_sigma);
        } else if (ch == capital_i_with_dot) {
            out += 'i';
            append_utf8(out, combining_dot_above);
        } else {
            append_utf8(out, simple_lower(ch));
        }
    }
    return out;
}

bool is_valid_utf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        // U+FFFD itself is valid; a malformed sequence is told apart by its bytes.
        if (decode_utf8(text, pos) == replacement_character &&
            text.substr(start, pos - start) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

namespace {

// The native text of a path: UTF-16 units on Windows, bytes elsewhere. Only one of each pair
// is used per platform.
[[maybe_unused]] std::string native_to_utf8(const std::wstring& native)
{
    return utf16_to_utf8(std::u16string(native.begin(), native.end()));
}

[[maybe_unused]] std::string native_to_utf8(const std::string& native)
{
    std::string out;
    for (std::size_t pos = 0; pos < native.size();) append_utf8(out, decode_utf8(native, pos));
    return out;
}

template <typename Char>
std::basic_string<Char> utf8_to_native(std::string_view text)
{
    if constexpr (std::is_same_v<Char, char>) {
        return std::string(text);
    } else {
        const std::u16string wide = utf8_to_utf16(text);
        return std::basic_string<Char>(wide.begin(), wide.end());
    }
}

}  // namespace

std::string path_to_utf8(const std::filesystem::path& path)
{
    return native_to_utf8(path.native());
}

std::filesystem::path utf8_to_path(std::string_view text)
{
    return std::filesystem::path(utf8_to_native<std::filesystem::path::value_type>(text));
}

}  // namespace darvane
