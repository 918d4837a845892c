#pragma once
// Small text helpers of the removal code, on UTF-8 text.

#include <string>
#include <string_view>

namespace darvane {

// `text` without leading and trailing white space (Unicode White_Space, not only ASCII).
std::string_view trim_white_space(std::string_view text);

// `text` lower-cased by the Unicode lower-case mappings, the ones that change a character's
// length included (U+0130 becomes "i" and a combining dot). Malformed UTF-8 becomes U+FFFD.
std::string to_lower_text(std::string_view text);

}  // namespace darvane
