#include "state/install_info.h"

#include <gtest/gtest.h>

#include <string>

namespace darvane {
namespace {

// The five required fields, then whatever a case adds.
std::string info_json(const std::string& extra = "")
{
    return R"({"product":"Acme Tool","version":"2.1.0","install_dir":"C:\\Program Files\\Acme",)"
           R"("installed_at_unix":1700000000,"registry_key":"AcmeTool")" +
           (extra.empty() ? "" : "," + extra) + "}";
}

TEST(ParseInstallInfo, RequiredFieldsAloneGiveTheDefaults)
{
    const Result<InstallInfo> info = parse_install_info(info_json());
    ASSERT_TRUE(info.ok()) << info.error().text();
    EXPECT_EQ(info->product, "Acme Tool");
    EXPECT_EQ(info->version, "2.1.0");
    EXPECT_EQ(info->install_dir, "C:\\Program Files\\Acme");
    EXPECT_EQ(info->installed_at_unix, 1700000000);
    EXPECT_EQ(info->registry_key, "AcmeTool");
    EXPECT_EQ(info->product_id, "");
    EXPECT_EQ(info->publisher, "");
    EXPECT_FALSE(info->quendal_tenant_id.has_value());
    EXPECT_FALSE(info->exe.has_value());
    EXPECT_TRUE(info->associations.empty());
    EXPECT_TRUE(info->shortcuts.empty());
    EXPECT_TRUE(info->registry.empty());
    EXPECT_TRUE(info->plugins.empty());
    EXPECT_TRUE(info->features.empty());
    EXPECT_TRUE(info->created_dirs.empty());
    EXPECT_FALSE(info->show_uninstall_complete);
    EXPECT_FALSE(info->requires_admin);
    EXPECT_EQ(info->uninstall_dir_policy, UninstallDirPolicy::purge);
}

TEST(ParseInstallInfo, ReadsEveryFieldAndEntry)
{
    const std::string text = R"({
        "product": "Acme Tool", "product_id": "acme", "publisher": "Acme",
        "quendal_tenant_id": "t-1", "version": "2.1.0", "install_dir": "C:\\Acme",
        "installed_at_unix": -5, "registry_key": "AcmeTool", "exe": "bin\\acme.exe",
        "associations": [{"ext": ".acm", "description": "Acme file", "icon": "a.ico", "icon_index": -2}],
        "shortcuts": [{"dir": "C:\\Start", "name": "Acme", "target": "C:\\Acme\\acme.exe", "args": "-x", "feature": "core"}],
        "registry": [
            {"hive": "HKCU", "key": "Software\\Acme", "name": "Path", "kind": "sz", "value": "C:\\Acme"},
            {"hive": "hklm", "key": "Software\\Acme", "kind": "qword", "value": 18446744073709551615},
            {"hive": "HKCU", "key": "Software\\Acme", "name": "L", "kind": "multi_sz", "value": ["a", "b"]}],
        "plugins": [{"name": "Drivers", "file": "plugins\\drv.dll", "blake3": "ab", "phase": "post_install",
                     "required": false, "ui": true}],
        "show_uninstall_complete": true, "requires_admin": true, "features": ["core", "docs"],
        "uninstall_dir_policy": "tracked", "created_dirs": ["C:\\Acme\\data"],
        "future_field": {"anything": [1, 2.5, null]}
    })";
    const Result<InstallInfo> info = parse_install_info(text);
    ASSERT_TRUE(info.ok()) << info.error().text();
    EXPECT_EQ(info->product_id, "acme");
    EXPECT_EQ(info->publisher, "Acme");
    EXPECT_EQ(info->quendal_tenant_id, "t-1");
    EXPECT_EQ(info->installed_at_unix, -5);
    EXPECT_EQ(info->exe, "bin\\acme.exe");
    ASSERT_EQ(info->associations.size(), 1u);
    EXPECT_EQ(info->associations[0].ext, ".acm");
    EXPECT_EQ(info->associations[0].description, "Acme file");
    EXPECT_EQ(info->associations[0].icon, "a.ico");
    EXPECT_EQ(info->associations[0].icon_index, -2);
    ASSERT_EQ(info->shortcuts.size(), 1u);
    EXPECT_EQ(info->shortcuts[0].dir, "C:\\Start");
    EXPECT_EQ(info->shortcuts[0].target, "C:\\Acme\\acme.exe");
    EXPECT_EQ(info->shortcuts[0].args, "-x");
    EXPECT_EQ(info->shortcuts[0].feature, "core");
    ASSERT_EQ(info->registry.size(), 3u);
    EXPECT_EQ(info->registry[0].kind, RegistryValueKind::sz);
    EXPECT_EQ(std::get<RegistryValue::Text>(info->registry[0].value.data), "C:\\Acme");
    EXPECT_EQ(info->registry[1].hive, "hklm");
    EXPECT_EQ(info->registry[1].name, "");
    EXPECT_EQ(std::get<RegistryValue::Number>(info->registry[1].value.data), 18446744073709551615u);
    EXPECT_EQ(std::get<RegistryValue::List>(info->registry[2].value.data), (RegistryValue::List{"a", "b"}));
    ASSERT_EQ(info->plugins.size(), 1u);
    EXPECT_EQ(info->plugins[0].phase, PluginPhase::post_install);
    EXPECT_FALSE(info->plugins[0].required);
    EXPECT_TRUE(info->plugins[0].ui);
    EXPECT_TRUE(info->show_uninstall_complete);
    EXPECT_TRUE(info->requires_admin);
    EXPECT_EQ(info->features, (std::vector<std::string>{"core", "docs"}));
    EXPECT_EQ(info->uninstall_dir_policy, UninstallDirPolicy::tracked);
    EXPECT_EQ(info->created_dirs, (std::vector<std::string>{"C:\\Acme\\data"}));
}

TEST(ParseInstallInfo, PluginWithoutFlagsIsRequiredAndNotAUiPlugin)
{
    const Result<InstallInfo> info = parse_install_info(
        info_json(R"("plugins":[{"name":"N","file":"n.dll","blake3":"00","phase":"pre_install"}])"));
    ASSERT_TRUE(info.ok()) << info.error().text();
    ASSERT_EQ(info->plugins.size(), 1u);
    EXPECT_TRUE(info->plugins[0].required);
    EXPECT_FALSE(info->plugins[0].ui);
    EXPECT_EQ(info->plugins[0].phase, PluginPhase::pre_install);
}

TEST(ParseInstallInfo, NullMakesAnOptionalFieldAbsent)
{
    const Result<InstallInfo> info = parse_install_info(info_json(R"("exe":null,"quendal_tenant_id":null)"));
    ASSERT_TRUE(info.ok()) << info.error().text();
    EXPECT_FALSE(info->exe.has_value());
    EXPECT_FALSE(info->quendal_tenant_id.has_value());
}

TEST(ParseInstallInfo, RecordsMayBeGivenAsArraysInFieldOrder)
{
    // Nine values: up to `exe`, the last field without a default; the rest take theirs.
    const Result<InstallInfo> info = parse_install_info(
        R"(["P", "p-id", "Pub", null, "1.0", "C:\\P", 7, "PKey", "p.exe"])");
    ASSERT_TRUE(info.ok()) << info.error().text();
    EXPECT_EQ(info->product, "P");
    EXPECT_EQ(info->product_id, "p-id");
    EXPECT_EQ(info->installed_at_unix, 7);
    EXPECT_EQ(info->exe, "p.exe");
    EXPECT_EQ(info->uninstall_dir_policy, UninstallDirPolicy::purge);

    const Result<InstallInfo> nested = parse_install_info(
        info_json(R"("associations":[[".txt","Text"]],"shortcuts":[["C:\\S","n","t"]])"));
    ASSERT_TRUE(nested.ok()) << nested.error().text();
    EXPECT_EQ(nested->associations[0].ext, ".txt");
    EXPECT_EQ(nested->associations[0].icon_index, 0);
    EXPECT_EQ(nested->shortcuts[0].args, "");
}

TEST(ParseInstallInfo, RegistryValueShapes)
{
    const Result<InstallInfo> info = parse_install_info(info_json(
        R"("registry":[{"hive":"HKCU","key":"K","kind":"dword","value":4294967297},)"
        R"({"hive":"HKCU","key":"K","kind":"multi_sz","value":[]},)"
        R"({"hive":"HKCU","key":"K","kind":"binary","value":" 0aFF "}])"));
    ASSERT_TRUE(info.ok()) << info.error().text();
    EXPECT_EQ(std::get<RegistryValue::Number>(info->registry[0].value.data), 4294967297u);
    EXPECT_TRUE(std::get<RegistryValue::List>(info->registry[1].value.data).empty());
    EXPECT_EQ(std::get<RegistryValue::Text>(info->registry[2].value.data), " 0aFF ");
}

TEST(ParseInstallInfo, ExtremesOfSignedSixtyFourBits)
{
    const Result<InstallInfo> low = parse_install_info(
        R"({"product":"P","version":"1","install_dir":"D","installed_at_unix":-9223372036854775808,"registry_key":"K"})");
    ASSERT_TRUE(low.ok()) << low.error().text();
    EXPECT_EQ(low->installed_at_unix, INT64_MIN);
    const Result<InstallInfo> high = parse_install_info(
        R"({"product":"P","version":"1","install_dir":"D","installed_at_unix":9223372036854775807,"registry_key":"K"})");
    ASSERT_TRUE(high.ok()) << high.error().text();
    EXPECT_EQ(high->installed_at_unix, INT64_MAX);
}

struct FailureCase {
    const char* name;
    std::string text;
    std::string error;
};

class ParseInstallInfoFails : public testing::TestWithParam<FailureCase> {};

TEST_P(ParseInstallInfoFails, WithTheReadersError)
{
    const Result<InstallInfo> info = parse_install_info(GetParam().text);
    ASSERT_FALSE(info.ok());
    EXPECT_EQ(info.error().text(), GetParam().error);
}

const std::string registry_kind_names = "`sz`, `expand_sz`, `dword`, `qword`, `multi_sz`, `binary`";

std::string registry_with_value(const std::string& value)
{
    return info_json(R"("registry":[{"hive":"HKCU","key":"K","kind":"sz","value":)" + value + "}]");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseInstallInfoFails,
    testing::Values(
        FailureCase{"missing_installed_at_unix",
                    R"({"product":"P","version":"1","install_dir":"D","registry_key":"K"})",
                    "missing field `installed_at_unix`"},
        FailureCase{"first_missing_in_field_order", R"({"registry_key":"K"})", "missing field `product`"},
        FailureCase{"repeated_key", info_json(R"("product":"Other")"), "duplicate field `product`"},
        FailureCase{"repeated_key_before_a_bad_value", info_json(R"("version":5)"), "duplicate field `version`"},
        FailureCase{"null_for_a_required_text", info_json().replace(info_json().find("\"2.1.0\""), 7, "null"),
                    "invalid type: null, expected a string"},
        FailureCase{"null_for_a_defaulted_list", info_json(R"("features":null)"),
                    "invalid type: null, expected a sequence"},
        FailureCase{"number_for_a_text", info_json(R"("publisher":5)"), "invalid type: an integer, expected a string"},
        FailureCase{"text_for_a_boolean", info_json(R"("requires_admin":"yes")"),
                    "invalid type: a string, expected a boolean"},
        FailureCase{"map_for_a_list", info_json(R"("associations":{})"), "invalid type: a map, expected a sequence"},
        FailureCase{"number_in_a_text_list", info_json(R"("created_dirs":["a",1])"),
                    "invalid type: an integer, expected a string"},
        FailureCase{"text_for_a_record", info_json(R"("shortcuts":["C:\\S"])"),
                    "invalid type: a string, expected struct ShortcutEntry"},
        FailureCase{"fraction_for_i64",
                    R"({"product":"P","version":"1","install_dir":"D","installed_at_unix":1.5,"registry_key":"K"})",
                    "invalid type: a floating point number, expected i64"},
        FailureCase{"i64_overflow",
                    R"({"product":"P","version":"1","install_dir":"D","installed_at_unix":9223372036854775808,"registry_key":"K"})",
                    "invalid value: an integer out of range, expected i64"},
        FailureCase{"i32_overflow", info_json(R"("associations":[{"ext":"a","description":"d","icon_index":2147483648}])"),
                    "invalid value: an integer out of range, expected i32"},
        FailureCase{"i32_underflow", info_json(R"("associations":[{"ext":"a","description":"d","icon_index":-2147483649}])"),
                    "invalid value: an integer out of range, expected i32"},
        FailureCase{"missing_field_of_an_entry", info_json(R"("shortcuts":[{"dir":"d","name":"n"}])"),
                    "missing field `target`"},
        FailureCase{"repeated_key_of_an_entry", info_json(R"("associations":[{"ext":"a","ext":"b","description":"d"}])"),
                    "duplicate field `ext`"},
        FailureCase{"plugin_without_phase", info_json(R"("plugins":[{"name":"N","file":"f","blake3":"b"}])"),
                    "missing field `phase`"},
        FailureCase{"policy_with_capital", info_json(R"("uninstall_dir_policy":"Purge")"),
                    "unknown variant `Purge`, expected `purge` or `tracked`"},
        FailureCase{"unknown_value_kind", info_json(R"("registry":[{"hive":"HKCU","key":"K","kind":"REG_SZ","value":"v"}])"),
                    "unknown variant `REG_SZ`, expected one of " + registry_kind_names},
        FailureCase{"number_for_an_enumeration", info_json(R"("uninstall_dir_policy":0)"),
                    "invalid type: an integer, expected enum UninstallDirPolicy"},
        FailureCase{"registry_value_negative", registry_with_value("-1"),
                    "data did not match any variant of untagged enum RegistryValue"},
        FailureCase{"registry_value_fraction", registry_with_value("1.5"),
                    "data did not match any variant of untagged enum RegistryValue"},
        FailureCase{"registry_value_boolean", registry_with_value("true"),
                    "data did not match any variant of untagged enum RegistryValue"},
        FailureCase{"registry_value_object", registry_with_value("{}"),
                    "data did not match any variant of untagged enum RegistryValue"},
        FailureCase{"registry_value_mixed_list", registry_with_value(R"(["a",1])"),
                    "data did not match any variant of untagged enum RegistryValue"},
        FailureCase{"registry_value_null", registry_with_value("null"),
                    "data did not match any variant of untagged enum RegistryValue"},
        FailureCase{"array_stops_before_a_required_field", R"(["P"])",
                    "invalid length 1, expected struct InstallInfo with 18 elements"},
        FailureCase{"array_stops_before_the_optional_exe", R"(["P","","",null,"1.0","D",1,"K"])",
                    "invalid length 8, expected struct InstallInfo with 18 elements"},
        FailureCase{"entry_array_too_short", info_json(R"("associations":[[".txt"]])"),
                    "invalid length 1, expected struct FileAssoc with 4 elements"},
        FailureCase{"array_too_long", R"(["P","","",null,"1","D",1,"K",null,[],[],[],[],false,false,[],"purge",[],0])",
                    "invalid length 19, expected struct InstallInfo with 18 elements"},
        FailureCase{"not_a_record", R"("Acme")", "invalid type: a string, expected struct InstallInfo"},
        FailureCase{"trailing_characters", info_json() + " x", "trailing characters"},
        FailureCase{"second_value", info_json() + info_json(), "trailing characters"},
        FailureCase{"byte_order_mark", "\xEF\xBB\xBF" + info_json(),
                    "invalid JSON at line 1 column 1: byte-order mark before the value"},
        FailureCase{"unterminated_object", "{\n\"product\": \"P\",\n", "invalid JSON at line 3 column 1"},
        FailureCase{"empty_text", "", "invalid JSON at line 1 column 1"},
        FailureCase{"nesting_too_deep", info_json(R"("x":)" + std::string(200, '[') + std::string(200, ']')),
                    "recursion limit exceeded"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseInstallInfo, UnknownKeysAreSkippedEvenWhenRepeated)
{
    const Result<InstallInfo> info = parse_install_info(info_json(R"("extra":1,"extra":{"a":[true]})"));
    ASSERT_TRUE(info.ok()) << info.error().text();
}

TEST(ParseInstallInfo, ErrorsNameTheKindNeverTheValue)
{
    const Result<InstallInfo> info = parse_install_info(info_json(R"("publisher":{"password":"hunter2"})"));
    ASSERT_FALSE(info.ok());
    EXPECT_EQ(info.error().text(), "invalid type: a map, expected a string");
}

}  // namespace
}  // namespace darvane
