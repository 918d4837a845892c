#include "log/log_line.h"

#include <chrono>
#include <cstdio>

namespace darvane {
namespace {

constexpr std::uint64_t seconds_per_day = 86'400;
constexpr std::uint64_t units_per_millisecond = 10'000;

struct civil_date {
    std::uint64_t year;
    unsigned month;
    unsigned day;
};

// Days since 1970-01-01 to a date of the proleptic Gregorian calendar, counted in eras of
// 400 years (146,097 days) that begin on 1 March, so that a leap day ends its year.
civil_date civil_from_days(std::uint64_t days) {
    const std::uint64_t shifted = days + 719'468;
    const std::uint64_t era = shifted / 146'097;
    const std::uint64_t day_of_era = shifted - era * 146'097;
    const std::uint64_t year_of_era =
        (day_of_era - day_of_era / 1'460 + day_of_era / 36'524 - day_of_era / 146'096) / 365;
    const std::uint64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::uint64_t month_from_march = (5 * day_of_year + 2) / 153;
    const auto day = static_cast<unsigned>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
    const auto month = static_cast<unsigned>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
    const std::uint64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

}  // namespace

clock_units current_clock_units() {
    using units = std::chrono::duration<std::int64_t, std::ratio<1, units_per_second>>;
    const auto since_1970 = std::chrono::duration_cast<units>(std::chrono::system_clock::now().time_since_epoch());
    const std::int64_t count = since_1970.count();
    return count < 0 ? 0 : unix_epoch_units + static_cast<clock_units>(count);
}

std::string_view level_word(log_level level) {
    switch (level) {
    case log_level::info:
        return "INFO ";
    case log_level::warn:
        return "WARN ";
    case log_level::error:
        return "ERROR";
    }
    return "ERROR";
}

std::string format_time_stamp(clock_units units) {
    const clock_units since_1970 = units > unix_epoch_units ? units - unix_epoch_units : 0;
    const std::uint64_t seconds = since_1970 / units_per_second;
    const auto millis = static_cast<unsigned>((since_1970 % units_per_second) / units_per_millisecond);
    const civil_date date = civil_from_days(seconds / seconds_per_day);
    const auto second_of_day = static_cast<unsigned>(seconds % seconds_per_day);

    char text[48];
    std::snprintf(text, sizeof text, "%04llu-%02u-%02uT%02u:%02u:%02u.%03uZ",
                  static_cast<unsigned long long>(date.year), date.month, date.day, second_of_day / 3'600,
                  second_of_day % 3'600 / 60, second_of_day % 60, millis);
    return text;
}

std::string format_log_line(log_level level, std::string_view message, clock_units units) {
    std::string line = format_time_stamp(units);
    line.append(" ").append(level_word(level)).append(" ").append(message).append("\n");
    return line;
}

}  // namespace darvane
