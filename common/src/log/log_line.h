#pragma once
// The text of one log line: "2026-01-31T23:59:58.007Z INFO  message\n". The time stamp is UTC,
// made by plain arithmetic so that it reads the same in every process and time zone.

#include <cstdint>
#include <string>
#include <string_view>

namespace darvane {

enum class log_level : int { info = 0, warn = 1, error = 2 };

// 100-nanosecond units since 1601-01-01 UTC, the unit of the system clock on Windows.
using clock_units = std::uint64_t;

inline constexpr clock_units units_per_second = 10'000'000;
// Units between 1601-01-01 and 1970-01-01.
inline constexpr clock_units unix_epoch_units = 116'444'736'000'000'000;

clock_units current_clock_units();

// "INFO ", "WARN " or "ERROR": always five characters, so messages line up.
std::string_view level_word(log_level level);

// Year-month-dayThour:minute:second.millisZ; a time before 1970 reads as 1970-01-01T00:00:00.000Z.
std::string format_time_stamp(clock_units units);

// The time stamp, a blank, the level word, a blank, the message as given and one line feed.
std::string format_log_line(log_level level, std::string_view message, clock_units units);

}  // namespace darvane
