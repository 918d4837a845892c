#include "removal/registry_data.h"

#include <gtest/gtest.h>

namespace darvane {
namespace {

using bytes = std::vector<std::uint8_t>;

RegistryValue text(std::string value) { return RegistryValue{std::move(value)}; }
RegistryValue number(std::uint64_t value) { return RegistryValue{value}; }
RegistryValue list(std::vector<std::string> value) { return RegistryValue{std::move(value)}; }

struct hex_case {
    const char* name;
    const char* text;
    std::optional<bytes> expected;  // nothing: an error
};

class DecodeHex : public testing::TestWithParam<hex_case> {};

TEST_P(DecodeHex, DecodesPairsOfDigits) {
    auto decoded = decode_hex(GetParam().text);
    ASSERT_EQ(static_cast<bool>(decoded), GetParam().expected.has_value());
    if (decoded) {
        EXPECT_EQ(*decoded, *GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DecodeHex,
                         testing::Values(hex_case{"Empty", "", bytes{}},
                                         hex_case{"EitherCase", "0aFFb1", bytes{0x0a, 0xff, 0xb1}},
                                         hex_case{"AllDigits", "0123456789abcdef", bytes{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef}},
                                         hex_case{"OddLength", "0aF", std::nullopt},
                                         hex_case{"NonHexLetter", "0g", std::nullopt},
                                         hex_case{"InnerBlank", "0a ff", std::nullopt},
                                         hex_case{"Prefix0x", "0x0a", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

struct expected_case {
    const char* name;
    RegistryValueKind kind;
    RegistryValue value;
    std::optional<registry_data> expected;  // nothing: no expected data
};

class ExpectedRegistryData : public testing::TestWithParam<expected_case> {};

TEST_P(ExpectedRegistryData, GivesTheBytesTheInstallerWrote) {
    EXPECT_EQ(expected_registry_data(GetParam().kind, GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExpectedRegistryData,
    testing::Values(
        expected_case{"SzIsUtf16WithNul", RegistryValueKind::sz, text("Aé"),
                      registry_data{reg_sz, {'A', 0, 0xe9, 0, 0, 0}}},
        expected_case{"SzOutsideTheBmp", RegistryValueKind::sz, text("\xF0\x9F\x98\x80"),
                      registry_data{reg_sz, {0x3d, 0xd8, 0x00, 0xde, 0, 0}}},
        expected_case{"ExpandSzKeepsItsType", RegistryValueKind::expand_sz, text("%P%"),
                      registry_data{reg_expand_sz, {'%', 0, 'P', 0, '%', 0, 0, 0}}},
        expected_case{"EmptySzIsOneNul", RegistryValueKind::sz, text(""), registry_data{reg_sz, {0, 0}}},
        expected_case{"DwordKeepsLow32Bits", RegistryValueKind::dword, number(0x1'0000'0001),
                      registry_data{reg_dword, {1, 0, 0, 0}}},
        expected_case{"DwordLittleEndian", RegistryValueKind::dword, number(0x12345678),
                      registry_data{reg_dword, {0x78, 0x56, 0x34, 0x12}}},
        expected_case{"QwordEightBytes", RegistryValueKind::qword, number(0xffff'ffff'ffff'fffe),
                      registry_data{reg_qword, {0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}}},
        expected_case{"MultiSzEndsWithExtraNul", RegistryValueKind::multi_sz,
                      list({"a", "bc"}),
                      registry_data{reg_multi_sz, {'a', 0, 0, 0, 'b', 0, 'c', 0, 0, 0, 0, 0}}},
        expected_case{"EmptyMultiSzIsFourZeroBytes", RegistryValueKind::multi_sz, list({}),
                      registry_data{reg_multi_sz, {0, 0, 0, 0}}},
        expected_case{"BinaryTrimmedThenDecoded", RegistryValueKind::binary, text(" 0aFF\t"),
                      registry_data{reg_binary, {0x0a, 0xff}}},
        expected_case{"BinaryOddLengthHasNone", RegistryValueKind::binary, text("0aF"), std::nullopt},
        expected_case{"BinaryFromNumberHasNone", RegistryValueKind::binary, number(10), std::nullopt},
        expected_case{"SzFromListHasNone", RegistryValueKind::sz, list({"a"}), std::nullopt},
        expected_case{"DwordFromTextHasNone", RegistryValueKind::dword, text("1"), std::nullopt},
        expected_case{"QwordFromListHasNone", RegistryValueKind::qword, list({}), std::nullopt},
        expected_case{"MultiSzFromTextHasNone", RegistryValueKind::multi_sz, text("a"), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseRegistryHive, KnowsOnlyHkcuAndHklmInAnyCase) {
    EXPECT_EQ(parse_registry_hive("HKCU"), registry_hive::current_user);
    EXPECT_EQ(parse_registry_hive("hkcu"), registry_hive::current_user);
    EXPECT_EQ(parse_registry_hive("HkLm"), registry_hive::local_machine);
    EXPECT_EQ(parse_registry_hive("HKCR"), std::nullopt);
    EXPECT_EQ(parse_registry_hive("HKCU "), std::nullopt);
    EXPECT_EQ(parse_registry_hive(""), std::nullopt);
}

TEST(RegistryStringText, ReadsUpToTheFirstNul) {
    EXPECT_EQ(registry_string_text(bytes{'A', 0, 'b', 0, 0, 0, 'x', 0}), "Ab");
    EXPECT_EQ(registry_string_text(bytes{'A', 0, 'b'}), "A");  // odd trailing byte dropped
    EXPECT_EQ(registry_string_text(bytes{0xe9, 0}), "é");
    EXPECT_EQ(registry_string_text(bytes{0x00, 0xd8, 'x', 0}), "\xEF\xBF\xBDx");  // lone surrogate
    EXPECT_EQ(registry_string_text(bytes{}), "");
}

}  // namespace
}  // namespace darvane
