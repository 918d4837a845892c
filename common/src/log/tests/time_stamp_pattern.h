#pragma once
// A regular expression for log lines whose time stamp the test cannot know.

#include <string>
#include <string_view>

namespace darvane {

inline constexpr std::string_view time_stamp_pattern = R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)";

// "<stamp> " followed by `rest` (taken as a regular expression).
inline std::string stamped(std::string_view rest) {
    return std::string(time_stamp_pattern).append(" ").append(rest);
}

}  // namespace darvane
