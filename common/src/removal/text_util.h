#pragma once
// Small text helpers of the removal code, on UTF-8 text.

#include <string_view>

namespace darvane {

// `text` without leading and trailing white space (Unicode White_Space, not only ASCII).
std::string_view trim_white_space(std::string_view text);

}  // namespace darvane
