/*
 * Runs remove_registry_entry and its helpers against the real registry, on keys of the test's own
 * in the user's hive. Each test writes a state, removes a recorded entry and then checks what is
 * left and which lines were logged. Two effects are kept apart throughout: a value is deleted only
 * on an exact match with the record, while keys that are empty are pruned upwards whether or not a
 * value was deleted. The fixture deletes whatever a test leaves behind.
 */
#include "removal/registry_win32.h"

#include <gtest/gtest.h>

#include "removal/tests/removal_fixtures_win32.h"

namespace darvane {
namespace {

using namespace testing_support;
using bytes = std::vector<std::uint8_t>;
using lines = std::vector<std::string>;

RegistryValue text(std::string value) { return RegistryValue{std::move(value)}; }
RegistryValue number(std::uint64_t value) { return RegistryValue{value}; }
RegistryValue list(std::vector<std::string> value) { return RegistryValue{std::move(value)}; }

// The key is given without its hive, which is a separate text, so tests can vary the hive's
// spelling for the same key.
RegistryEntry make_entry(std::string hive, std::string key, std::string name, RegistryValueKind kind,
                         RegistryValue value)
{
    RegistryEntry entry;
    entry.hive = std::move(hive);
    entry.key = std::move(key);
    entry.name = std::move(name);
    entry.kind = kind;
    entry.value = std::move(value);
    return entry;
}

class RegistryTest : public testing::Test {
protected:
    // Throws away lines left by an earlier test. The first call also installs the capture, which
    // has to happen before the code under test logs anything.
    void SetUp() override { captured_log::instance().take(); }

    // Has to stay above product_key_, whose initializer reads its path. Constructing it only picks
    // a name; the key itself does not exist until a test writes below it.
    test_registry_key root_;
    const std::string product_key_ = root_.path() + "\\Vendor\\Product";
};

// Pairs what the install record says with what is really in the registry, so that the two can
// differ in type, length or content.
struct ValueCase {
    const char* name;
    RegistryValueKind kind;
    RegistryValue recorded;
    DWORD written_type;
    bytes written;
    bool removed;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in testing::Test a second
// time, next to the one from RegistryTest.
class RemoveRegistryValue : public RegistryTest, public testing::WithParamInterface<ValueCase> {};

// The value goes only while it holds exactly what was recorded; then the keys it leaves empty
// go too, up to the test's own key below Software.
TEST_P(RemoveRegistryValue, RemovesOnlyTheRecordedData)
{
    const ValueCase& c = GetParam();
    write_value(product_key_, "Data", c.written_type, c.written);

    remove_registry_entry(make_entry("HKCU", product_key_, "Data", c.kind, c.recorded));

    if (c.removed) {
        // Product, Vendor and the test's key each become empty in turn, so the topmost of them
        // being gone shows that the pruning climbed all the way.
        EXPECT_FALSE(key_exists(root_.path()));
        EXPECT_EQ(captured_log::instance().take(), lines{"INFO  registry: removed HKCU\\" + product_key_ + "\\Data"});
    } else {
        EXPECT_TRUE(value_exists(product_key_, "Data"));
        EXPECT_EQ(captured_log::instance().take(), lines{});
    }
}

// Type, length and bytes all have to agree. "C:\A" is recorded as 10 bytes with its NUL, so the
// same text stored in 8 bytes is left alone, and so is "A" stored as REG_EXPAND_SZ when sz was
// recorded. An empty list matches four zero bytes but not two. Where the record gives no expected
// data, as with odd hex or text for a dword, nothing can match and the value stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveRegistryValue,
    testing::Values(
        ValueCase{"SzAsWritten", RegistryValueKind::sz, text("C:\\A"), REG_SZ, {'C', 0, ':', 0, '\\', 0, 'A', 0, 0, 0}, true},
        ValueCase{"SzChangedSince", RegistryValueKind::sz, text("C:\\A"), REG_SZ, {'C', 0, ':', 0, '\\', 0, 'B', 0, 0, 0}, false},
        ValueCase{"SzWithoutItsNul", RegistryValueKind::sz, text("C:\\A"), REG_SZ, {'C', 0, ':', 0, '\\', 0, 'A', 0}, false},
        ValueCase{"SameBytesOtherType", RegistryValueKind::sz, text("A"), REG_EXPAND_SZ, {'A', 0, 0, 0}, false},
        ValueCase{"ExpandSzAsWritten", RegistryValueKind::expand_sz, text("%T%"), REG_EXPAND_SZ, {'%', 0, 'T', 0, '%', 0, 0, 0}, true},
        ValueCase{"DwordLow32Bits", RegistryValueKind::dword, number(0x1'0000'0001), REG_DWORD, {1, 0, 0, 0}, true},
        ValueCase{"DwordChangedSince", RegistryValueKind::dword, number(1), REG_DWORD, {2, 0, 0, 0}, false},
        ValueCase{"QwordAsWritten", RegistryValueKind::qword, number(0x0102030405060708), REG_QWORD, {8, 7, 6, 5, 4, 3, 2, 1}, true},
        ValueCase{"MultiSzAsWritten", RegistryValueKind::multi_sz, list({"a", "b"}), REG_MULTI_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}, true},
        ValueCase{"EmptyMultiSzFourZeroBytes", RegistryValueKind::multi_sz, list({}), REG_MULTI_SZ, {0, 0, 0, 0}, true},
        ValueCase{"EmptyMultiSzTwoZeroBytes", RegistryValueKind::multi_sz, list({}), REG_MULTI_SZ, {0, 0}, false},
        ValueCase{"BinaryTrimmedHex", RegistryValueKind::binary, text(" 0aFF "), REG_BINARY, {0x0a, 0xff}, true},
        ValueCase{"BinaryOddHexRemovesNothing", RegistryValueKind::binary, text("0aF"), REG_BINARY, {0x0a}, false},
        ValueCase{"KindAndShapeDoNotPair", RegistryValueKind::dword, text("1"), REG_DWORD, {1, 0, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryTest, EmptyNameIsTheDefaultValue)
{
    write_string_value(product_key_, "", "x");
    remove_registry_entry(make_entry("HKCU", product_key_, "", RegistryValueKind::sz, text("x")));
    EXPECT_FALSE(key_exists(root_.path()));
    // The line ends with the backslash because the empty name follows it.
    EXPECT_EQ(captured_log::instance().take(), lines{"INFO  registry: removed HKCU\\" + product_key_ + "\\"});
}

TEST_F(RegistryTest, HiveInLowerCaseIsTheUsersHive)
{
    write_string_value(product_key_, "v", "x");
    remove_registry_entry(make_entry("hkcu", product_key_, "v", RegistryValueKind::sz, text("x")));
    EXPECT_FALSE(key_exists(root_.path()));
    // The log shows the hive in its usual upper-case form, not as it was recorded.
    EXPECT_EQ(captured_log::instance().take(), lines{"INFO  registry: removed HKCU\\" + product_key_ + "\\v"});
}

TEST_F(RegistryTest, OtherHiveIsIgnoredWithoutALine)
{
    write_string_value(product_key_, "v", "x");
    // The recorded value matches and this subkey is empty, so either one would show it if the
    // unknown hive were acted upon.
    create_key(product_key_ + "\\Empty");
    remove_registry_entry(make_entry("HKCR", product_key_, "v", RegistryValueKind::sz, text("x")));
    EXPECT_TRUE(value_exists(product_key_, "v"));
    EXPECT_TRUE(key_exists(product_key_ + "\\Empty"));
    EXPECT_EQ(captured_log::instance().take(), lines{});
}

TEST_F(RegistryTest, PruningStopsAtAKeyThatHoldsMore)
{
    write_string_value(product_key_, "v", "x");
    // This sibling keeps Vendor from being empty: Product is deleted and the climb ends at Vendor.
    create_key(root_.path() + "\\Vendor\\Other");
    remove_registry_entry(make_entry("HKCU", product_key_, "v", RegistryValueKind::sz, text("x")));
    EXPECT_FALSE(key_exists(product_key_));
    EXPECT_TRUE(key_exists(root_.path() + "\\Vendor\\Other"));
}

TEST_F(RegistryTest, KeyWithAChangedValueStays)
{
    write_string_value(product_key_, "v", "changed");
    remove_registry_entry(make_entry("HKCU", product_key_, "v", RegistryValueKind::sz, text("x")));
    EXPECT_TRUE(value_exists(product_key_, "v"));
}

TEST_F(RegistryTest, EmptyKeysArePrunedEvenWithoutExpectedData)
{
    create_key(product_key_);
    // "0aF" has an odd length and so gives no data to compare with. The pruning still runs, and
    // logs nothing because no value was removed.
    remove_registry_entry(make_entry("HKCU", product_key_, "v", RegistryValueKind::binary, text("0aF")));
    EXPECT_FALSE(key_exists(root_.path()));
    EXPECT_EQ(captured_log::instance().take(), lines{});
}

TEST_F(RegistryTest, MissingKeyChangesNothing)
{
    // Only the test's key exists, not Vendor\Product below it. It is empty, yet it stays: a
    // recorded key that is missing does not lead to pruning of its parents.
    create_key(root_.path());
    remove_registry_entry(make_entry("HKCU", product_key_, "v", RegistryValueKind::sz, text("x")));
    EXPECT_TRUE(key_exists(root_.path()));
    EXPECT_EQ(captured_log::instance().take(), lines{});
}

// The first component of the path is never deleted, even when it is left empty. Software
// cannot show it (it is never empty), so this uses a top-level key of the test's own.
TEST_F(RegistryTest, FirstComponentStaysWhenLeftEmpty)
{
    // The path has no "Software\" in front, so this key lies directly under HKCU and is itself the
    // first component. Sub is deleted, and the climb stops here.
    const test_registry_key top(unique_name("DarvaneRemovalTop"));
    write_string_value(top.path() + "\\Sub", "v", "x");
    remove_registry_entry(make_entry("HKCU", top.path() + "\\Sub", "v", RegistryValueKind::sz, text("x")));
    EXPECT_FALSE(key_exists(top.path() + "\\Sub"));
    EXPECT_TRUE(key_exists(top.path()));
}

TEST_F(RegistryTest, ReadRegistryValueGivesTypeAndBytes)
{
    write_value(product_key_, "b", REG_BINARY, {1, 2, 3});
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the commas inside the braces.
    EXPECT_EQ(read_registry_value(registry_hive::current_user, product_key_, "b"), (registry_data{REG_BINARY, {1, 2, 3}}));
    write_value(product_key_, "", REG_DWORD, {7, 0, 0, 0});
    EXPECT_EQ(read_registry_value(registry_hive::current_user, product_key_, ""), (registry_data{REG_DWORD, {7, 0, 0, 0}}));
    write_value(product_key_, "empty", REG_BINARY, {});
    // A value without data is still a value: its type comes back with no bytes. Nothing is
    // returned only for a missing value or a missing key.
    EXPECT_EQ(read_registry_value(registry_hive::current_user, product_key_, "empty"), (registry_data{REG_BINARY, {}}));
    EXPECT_EQ(read_registry_value(registry_hive::current_user, product_key_, "missing"), std::nullopt);
    EXPECT_EQ(read_registry_value(registry_hive::current_user, product_key_ + "\\Missing", "b"), std::nullopt);
}

TEST_F(RegistryTest, DeleteRegistryTreeTakesEverythingBelow)
{
    write_string_value(product_key_ + "\\Deep\\Deeper", "v", "x");
    write_string_value(product_key_, "v", "x");
    delete_registry_tree(registry_hive::current_user, root_.path() + "\\Vendor");
    EXPECT_FALSE(key_exists(root_.path() + "\\Vendor"));
    // Unlike the removal of an entry, deleting a tree does not prune the parent, although it is
    // empty now.
    EXPECT_TRUE(key_exists(root_.path()));
}

}  // namespace
}  // namespace darvane
