/*
 * Checks the conversions between recorded registry values and raw registry bytes, without touching
 * a registry. expected_registry_data turns a kind and a recorded value into the type and bytes
 * that should be stored, or into nothing when the two do not fit together. decode_hex supplies the
 * bytes of binary values, and registry_string_text goes the other way, from stored UTF-16 to
 * UTF-8.
 */
#include "removal/registry_data.h"

#include <gtest/gtest.h>

namespace darvane {
namespace {

using bytes = std::vector<std::uint8_t>;

RegistryValue text(std::string value) { return RegistryValue{std::move(value)}; }
// The parameter type turns a plain literal such as 10 into the 64-bit integer form of
// RegistryValue.
RegistryValue number(std::uint64_t value) { return RegistryValue{value}; }
RegistryValue list(std::vector<std::string> value) { return RegistryValue{std::move(value)}; }

struct HexCase {
    const char* name;
    const char* text;
    // An empty vector is not the same as nothing: empty text decodes successfully to zero bytes.
    std::optional<bytes> expected;  // nothing: an error
};

class DecodeHex : public testing::TestWithParam<HexCase> {};

TEST_P(DecodeHex, DecodesPairsOfDigits)
{
    auto decoded = decode_hex(GetParam().text);
    // This has to be an ASSERT: once both sides agree, a successful decode guarantees that the
    // expected bytes dereferenced below are there.
    ASSERT_EQ(static_cast<bool>(decoded), GetParam().expected.has_value());
    if (decoded) {
        EXPECT_EQ(*decoded, *GetParam().expected);
    }
}

// Only digit pairs are accepted. White space is an error here, and "0aF" fails as a whole instead
// of giving 0x0a and losing the last digit.
INSTANTIATE_TEST_SUITE_P(Cases, DecodeHex,
                         testing::Values(HexCase{"Empty", "", bytes{}},
                                         HexCase{"EitherCase", "0aFFb1", bytes{0x0a, 0xff, 0xb1}},
                                         HexCase{"AllDigits", "0123456789abcdef", bytes{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef}},
                                         HexCase{"OddLength", "0aF", std::nullopt},
                                         HexCase{"NonHexLetter", "0g", std::nullopt},
                                         HexCase{"InnerBlank", "0a ff", std::nullopt},
                                         HexCase{"Prefix0x", "0x0a", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ExpectedCase {
    const char* name;
    RegistryValueKind kind;
    RegistryValue value;
    std::optional<registry_data> expected;  // nothing: no expected data
};

class ExpectedRegistryData : public testing::TestWithParam<ExpectedCase> {};

TEST_P(ExpectedRegistryData, GivesTheBytesTheInstallerWrote)
{
    EXPECT_EQ(expected_registry_data(GetParam().kind, GetParam().value), GetParam().expected);
}

// Text is stored as UTF-16 little endian with its NUL, so U+1F600 becomes the surrogates D83D
// DE00, the bytes 3d d8 00 de, and then two zero bytes. A list ends each item with a NUL and adds
// one more: "a", "bc" take 12 bytes. The empty list is the exception, with two NULs where that
// rule would give one. A dword keeps the low half, so 0x1'0000'0001 is stored as 1. Blanks around
// binary text are trimmed before decoding. A kind never converts a value of another form: the text
// "1" gives no dword.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpectedRegistryData,
    testing::Values(
        ExpectedCase{"SzIsUtf16WithNul", RegistryValueKind::sz, text("Aé"),
                      registry_data{reg_sz, {'A', 0, 0xe9, 0, 0, 0}}},
        ExpectedCase{"SzOutsideTheBmp", RegistryValueKind::sz, text("\xF0\x9F\x98\x80"),
                      registry_data{reg_sz, {0x3d, 0xd8, 0x00, 0xde, 0, 0}}},
        ExpectedCase{"ExpandSzKeepsItsType", RegistryValueKind::expand_sz, text("%P%"),
                      registry_data{reg_expand_sz, {'%', 0, 'P', 0, '%', 0, 0, 0}}},
        ExpectedCase{"EmptySzIsOneNul", RegistryValueKind::sz, text(""), registry_data{reg_sz, {0, 0}}},
        ExpectedCase{"DwordKeepsLow32Bits", RegistryValueKind::dword, number(0x1'0000'0001),
                      registry_data{reg_dword, {1, 0, 0, 0}}},
        ExpectedCase{"DwordLittleEndian", RegistryValueKind::dword, number(0x12345678),
                      registry_data{reg_dword, {0x78, 0x56, 0x34, 0x12}}},
        ExpectedCase{"QwordEightBytes", RegistryValueKind::qword, number(0xffff'ffff'ffff'fffe),
                      registry_data{reg_qword, {0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}}},
        ExpectedCase{"MultiSzEndsWithExtraNul", RegistryValueKind::multi_sz,
                      list({"a", "bc"}),
                      registry_data{reg_multi_sz, {'a', 0, 0, 0, 'b', 0, 'c', 0, 0, 0, 0, 0}}},
        ExpectedCase{"EmptyMultiSzIsFourZeroBytes", RegistryValueKind::multi_sz, list({}),
                      registry_data{reg_multi_sz, {0, 0, 0, 0}}},
        ExpectedCase{"BinaryTrimmedThenDecoded", RegistryValueKind::binary, text(" 0aFF\t"),
                      registry_data{reg_binary, {0x0a, 0xff}}},
        ExpectedCase{"BinaryOddLengthHasNone", RegistryValueKind::binary, text("0aF"), std::nullopt},
        ExpectedCase{"BinaryFromNumberHasNone", RegistryValueKind::binary, number(10), std::nullopt},
        ExpectedCase{"SzFromListHasNone", RegistryValueKind::sz, list({"a"}), std::nullopt},
        ExpectedCase{"DwordFromTextHasNone", RegistryValueKind::dword, text("1"), std::nullopt},
        ExpectedCase{"QwordFromListHasNone", RegistryValueKind::qword, list({}), std::nullopt},
        ExpectedCase{"MultiSzFromTextHasNone", RegistryValueKind::multi_sz, text("a"), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseRegistryHive, KnowsOnlyHkcuAndHklmInAnyCase)
{
    EXPECT_EQ(parse_registry_hive("HKCU"), registry_hive::current_user);
    EXPECT_EQ(parse_registry_hive("hkcu"), registry_hive::current_user);
    EXPECT_EQ(parse_registry_hive("HkLm"), registry_hive::local_machine);
    EXPECT_EQ(parse_registry_hive("HKCR"), std::nullopt);
    // The name is not trimmed, so a trailing blank makes it unknown.
    EXPECT_EQ(parse_registry_hive("HKCU "), std::nullopt);
    EXPECT_EQ(parse_registry_hive(""), std::nullopt);
}

TEST(RegistryStringText, ReadsUpToTheFirstNul)
{
    // The x behind the first NUL is ignored, even though it belongs to the stored data.
    EXPECT_EQ(registry_string_text(bytes{'A', 0, 'b', 0, 0, 0, 'x', 0}), "Ab");
    EXPECT_EQ(registry_string_text(bytes{'A', 0, 'b'}), "A");  // odd trailing byte dropped
    EXPECT_EQ(registry_string_text(bytes{0xe9, 0}), "é");
    // 0xD800 without its second half becomes the replacement character U+FFFD, and reading goes on
    // with the x after it.
    EXPECT_EQ(registry_string_text(bytes{0x00, 0xd8, 'x', 0}), "\xEF\xBF\xBDx");  // lone surrogate
    EXPECT_EQ(registry_string_text(bytes{}), "");
}

}  // namespace
}  // namespace darvane
