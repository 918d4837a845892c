/*
 * Trims Unicode white space in one forward pass over decoded characters, so a multi-byte character
 * is never split.
 */
#include "removal/text_util.h"

#include <algorithm>
#include <array>

#include "error/utf.h"

namespace darvane {
namespace {

bool is_white_space(char32_t c)
{
    constexpr std::array<char32_t, 9> singles = {0x20, 0x85, 0xA0, 0x1680, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    if ((c >= 0x09 && c <= 0x0D) || (c >= 0x2000 && c <= 0x200A)) return true;
    return std::find(singles.begin(), singles.end(), c) != singles.end();
}

}  // namespace

std::string_view trim_white_space(std::string_view text)
{
    // The bounds start crossed: empty or all-blank text leaves them so and gives an empty view,
    // while " a " ends with 1 and 2.
    std::size_t begin = text.size();
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        if (!is_white_space(decode_utf8(text, pos))) {
            begin = std::min(begin, start);
            end = pos;
        }
    }
    return begin < end ? text.substr(begin, end - begin) : std::string_view();
}

}  // namespace darvane
