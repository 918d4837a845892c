#include "log/log_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace darvane {
namespace {

struct name_case {
    const char* name;
    std::string_view text;
    std::string_view expected;
};

class SafeFileName : public testing::TestWithParam<name_case> {};

TEST_P(SafeFileName, GivesAWordWindowsAccepts) {
    EXPECT_EQ(safe_file_name(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SafeFileName,
    testing::Values(name_case{"plain", "Foo", "Foo"},
                    name_case{"empty", "", "Unknown"},
                    name_case{"blanks_only", "   ", "Unknown"},
                    name_case{"points_only", "...", "Unknown"},
                    name_case{"colon", "A:B", "A_B"},
                    name_case{"every_forbidden_character", "a\"b*c/d:e<f>g?h\\i|j", "a_b_c_d_e_f_g_h_i_j"},
                    name_case{"controls", std::string_view("a\tb\nc\0d\x1f", 8), "a_b_c_d_"},
                    name_case{"trailing_point_and_blank", "App. ", "App"},
                    name_case{"blank_between_trailing_points", "App . .", "App"},
                    name_case{"surrounding_white_space", "  My App  ", "My App"},
                    name_case{"unicode_white_space", "\xE3\x80\x80" "App\xC2\xA0", "App"},
                    name_case{"points_stripped_before_white_space", "App.\xC2\xA0.", "App."},
                    name_case{"leading_points_kept", "..App", "..App"},
                    name_case{"non_ascii_kept", "Приложение", "Приложение"},
                    name_case{"traversal_cannot_escape", "..\\..\\x", ".._.._x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogFileName, NamesProductAndProcess) {
    EXPECT_EQ(log_file_name("Foo", 1234), "Foo-uninstall-1234.log");
    EXPECT_EQ(log_file_name("A:B", 4294967295u), "A_B-uninstall-4294967295.log");
    EXPECT_EQ(log_file_name("", 7), "Unknown-uninstall-7.log");
}

struct product_log_case {
    const char* name;
    std::string_view product;
    std::string_view file_name;
    bool expected;
};

class ProductLogName : public testing::TestWithParam<product_log_case> {};

TEST_P(ProductLogName, MatchesOnlyThisProductsLogs) {
    EXPECT_EQ(is_product_log_name(GetParam().product, GetParam().file_name), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProductLogName,
    testing::Values(product_log_case{"install_log", "Foo", "Foo-install-1.log", true},
                    product_log_case{"uninstall_log", "Foo", "Foo-uninstall-2.log", true},
                    product_log_case{"other_extension", "Foo", "Foo-install-1.txt", false},
                    product_log_case{"upper_case_extension", "Foo", "Foo-install-1.LOG", false},
                    product_log_case{"other_case_product", "Foo", "foo-install-1.log", false},
                    product_log_case{"other_product", "Foo", "Bar-uninstall-2.log", false},
                    product_log_case{"longer_product_name", "Foo", "Foobar-install-1.log", false},
                    product_log_case{"no_kind", "Foo", "Foo-1.log", false},
                    product_log_case{"safe_name_of_product", "A:B", "A_B-install-9.log", true},
                    product_log_case{"raw_name_of_product", "A:B", "A:B-install-9.log", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct age_case {
    const char* name;
    clock_units age;
    bool future;
    bool expected;
};

class OlderThanDays : public testing::TestWithParam<age_case> {};

constexpr clock_units day = 86'400 * units_per_second;

TEST_P(OlderThanDays, ComparesWithTheLimit) {
    const clock_units now = unix_epoch_units + 20'000 * day;
    const clock_units written = GetParam().future ? now + GetParam().age : now - GetParam().age;
    EXPECT_EQ(is_older_than_days(now, written, 14), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OlderThanDays,
                         testing::Values(age_case{"fifteen_days", 15 * day, false, true},
                                         age_case{"thirteen_days", 13 * day, false, false},
                                         age_case{"exactly_fourteen_days", 14 * day, false, false},
                                         age_case{"fourteen_days_and_a_tick", 14 * day + 1, false, true},
                                         age_case{"written_now", 0, false, false},
                                         age_case{"written_in_the_future", 30 * day, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace darvane
