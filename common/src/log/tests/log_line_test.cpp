#include "log/log_line.h"

#include <gtest/gtest.h>

#include <string>

namespace darvane {
namespace {

// Clock units for a moment given as seconds and milliseconds since 1970.
constexpr clock_units at(std::uint64_t unix_seconds, std::uint64_t millis = 0) {
    return unix_epoch_units + unix_seconds * units_per_second + millis * 10'000;
}

struct stamp_case {
    const char* name;
    clock_units units;
    std::string_view expected;
};

class TimeStamp : public testing::TestWithParam<stamp_case> {};

TEST_P(TimeStamp, IsUtcWithMilliseconds) {
    EXPECT_EQ(format_time_stamp(GetParam().units), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeStamp,
    testing::Values(stamp_case{"clock_start_before_1970", 0, "1970-01-01T00:00:00.000Z"},
                    stamp_case{"just_before_1970", unix_epoch_units - 1, "1970-01-01T00:00:00.000Z"},
                    stamp_case{"epoch", unix_epoch_units, "1970-01-01T00:00:00.000Z"},
                    stamp_case{"leap_day_half_second", at(1'709'208'000, 500), "2024-02-29T12:00:00.500Z"},
                    stamp_case{"end_of_january", at(1'769'903'998, 7), "2026-01-31T23:59:58.007Z"},
                    stamp_case{"millis_truncated", at(0) + 9'999, "1970-01-01T00:00:00.000Z"},
                    stamp_case{"last_unit_of_a_second", at(59) + units_per_second - 1, "1970-01-01T00:00:59.999Z"},
                    stamp_case{"day_after_century_non_leap", at(4'107'542'400), "2100-03-01T00:00:00.000Z"},
                    stamp_case{"leap_day_of_400_year", at(951'782'400), "2000-02-29T00:00:00.000Z"},
                    stamp_case{"new_year", at(1'767'225'600), "2026-01-01T00:00:00.000Z"},
                    stamp_case{"new_years_eve", at(1'767'225'599, 999), "2025-12-31T23:59:59.999Z"}),
    [](const auto& info) { return std::string(info.param.name); });

struct line_case {
    const char* name;
    log_level level;
    std::string_view message;
    std::string_view expected;
};

class LogLine : public testing::TestWithParam<line_case> {};

TEST_P(LogLine, IsStampLevelWordAndMessage) {
    EXPECT_EQ(format_log_line(GetParam().level, GetParam().message, at(1'769'903'998, 7)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogLine,
    testing::Values(line_case{"info_has_two_blanks", log_level::info, "start", "2026-01-31T23:59:58.007Z INFO  start\n"},
                    line_case{"warn_has_two_blanks", log_level::warn, "odd", "2026-01-31T23:59:58.007Z WARN  odd\n"},
                    line_case{"error_has_one_blank", log_level::error, "bad", "2026-01-31T23:59:58.007Z ERROR bad\n"},
                    line_case{"message_kept_as_given", log_level::info, " a\r\nb ",
                              "2026-01-31T23:59:58.007Z INFO   a\r\nb \n"},
                    line_case{"empty_message", log_level::warn, "", "2026-01-31T23:59:58.007Z WARN  \n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClockUnits, CountFrom1601) {
    // Any run of these tests lies well after 2020 and before 2100.
    const clock_units now = current_clock_units();
    EXPECT_GT(now, at(1'577'836'800));
    EXPECT_LT(now, at(4'102'444'800));
}

}  // namespace
}  // namespace darvane
