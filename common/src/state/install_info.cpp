/*
 * Turns the JSON text of an install record into an InstallInfo. load_install_info fixes the file
 * name, read_install_info hands the file to read_state_file, and parse_install_info does the
 * parsing, so text that is already in memory takes the same path. Each record type has a table
 * that ties a JSON name to a member, a rule for its absence and a reader for its value;
 * read_record works from that table. The readers for nested records are plugged into the tables of
 * the outer one, which is why they are defined first.
 */
#include "state/install_info.h"

#include <array>

#include "state/record_reader.h"
#include "state/state_file.h"

namespace darvane {

namespace {

// In these three arrays a name's position is all that links it to an enumerator, so the order has
// to follow the enum's declaration. Adding or moving an enumerator means changing the array as
// well.
constexpr std::array<std::string_view, 2> policy_names{"purge", "tracked"};
constexpr std::array<std::string_view, 2> phase_names{"pre_install", "post_install"};
constexpr std::array<std::string_view, 6> value_kind_names{"sz", "expand_sz", "dword", "qword", "multi_sz", "binary"};

// The form of the JSON value alone decides which form is stored; the entry's "kind" is not
// consulted. A dword recorded with the text "1" is therefore read without an error here, and it is
// expected_registry_data that later finds no data for the pair.
Result<RegistryValue> read_registry_value(const JsonValue& value)
{
    if (value.kind == JsonValue::Kind::string) return RegistryValue{value.text};
    if (value.kind == JsonValue::Kind::unsigned_integer) return RegistryValue{value.unsigned_integer};
    if (value.kind == JsonValue::Kind::array) {
        RegistryValue::List list;
        for (const JsonValue& item : value.items) {
            // Leaving early makes the list shorter than the array, and the size check below then
            // rejects it: ["a", 1, "b"] gives 1 against 3. An empty array passes with 0 against 0
            // and becomes an empty list.
            if (item.kind != JsonValue::Kind::string) break;
            list.push_back(item.text);
        }
        if (list.size() == value.items.size()) return RegistryValue{std::move(list)};
    }
    return Error("data did not match any variant of untagged enum RegistryValue");
}

Result<FileAssoc> read_file_assoc(const JsonValue& value)
{
    using F = FileAssoc;
    // Being static, the table is built on the first call and shared by all later ones; it holds
    // nothing that belongs to a single record.
    static const std::array<Field<F>, 4> fields{
        field("ext", FieldRule::required, &F::ext, read_text),
        field("description", FieldRule::required, &F::description, read_text),
        field("icon", FieldRule::defaulted, &F::icon, read_text),
        field("icon_index", FieldRule::defaulted, &F::icon_index, read_i32),
    };
    return read_record<F>(value, "struct FileAssoc", fields);
}

Result<ShortcutEntry> read_shortcut(const JsonValue& value)
{
    using F = ShortcutEntry;
    // dir and name together give the path of the .lnk file, which shortcut_path puts together from
    // them.
    static const std::array<Field<F>, 5> fields{
        field("dir", FieldRule::required, &F::dir, read_text),
        field("name", FieldRule::required, &F::name, read_text),
        field("target", FieldRule::required, &F::target, read_text),
        field("args", FieldRule::defaulted, &F::args, read_text),
        field("feature", FieldRule::defaulted, &F::feature, read_text),
    };
    return read_record<F>(value, "struct ShortcutEntry", fields);
}

Result<RegistryEntry> read_registry_entry(const JsonValue& value)
{
    using F = RegistryEntry;
    // The lambda for "kind" is there because read_enum needs the type's name and the array of
    // names, while a field's reader receives just the JSON value. Only "name" is not required; an
    // empty one stands for the key's default value.
    static const std::array<Field<F>, 5> fields{
        field("hive", FieldRule::required, &F::hive, read_text),
        field("key", FieldRule::required, &F::key, read_text),
        field("name", FieldRule::defaulted, &F::name, read_text),
        field("kind", FieldRule::required, &F::kind,
              [](const JsonValue& v) { return read_enum<RegistryValueKind>(v, "RegistryValueKind", value_kind_names); }),
        field("value", FieldRule::required, &F::value, read_registry_value),
    };
    return read_record<F>(value, "struct RegistryEntry", fields);
}

Result<PluginEntry> read_plugin_entry(const JsonValue& value)
{
    using F = PluginEntry;
    // "phase" goes through phase_names, so text other than the two names listed there has no
    // enumerator to map to.
    static const std::array<Field<F>, 6> fields{
        field("name", FieldRule::required, &F::name, read_text),
        field("file", FieldRule::required, &F::file, read_text),
        field("blake3", FieldRule::required, &F::blake3, read_text),
        field("phase", FieldRule::required, &F::phase,
              [](const JsonValue& v) { return read_enum<PluginPhase>(v, "PluginPhase", phase_names); }),
        field("required", FieldRule::defaulted, &F::required, read_bool),
        field("ui", FieldRule::defaulted, &F::ui, read_bool),
    };
    return read_record<F>(value, "struct PluginEntry", fields);
}

Result<InstallInfo> read_install_info_value(const JsonValue& value)
{
    using F = InstallInfo;
    // The array's size has to be kept in step with its entries when a field is added or removed.
    // The two fields read through optional_value can tell an absent text from an empty one, which
    // the defaulted texts cannot. The lists are defaulted too, so a record without plugins or
    // shortcuts need not mention them.
    static const std::array<Field<F>, 18> fields{
        field("product", FieldRule::required, &F::product, read_text),
        field("product_id", FieldRule::defaulted, &F::product_id, read_text),
        field("publisher", FieldRule::defaulted, &F::publisher, read_text),
        field("quendal_tenant_id", FieldRule::optional, &F::quendal_tenant_id, optional_value(read_text)),
        field("version", FieldRule::required, &F::version, read_text),
        field("install_dir", FieldRule::required, &F::install_dir, read_text),
        field("installed_at_unix", FieldRule::required, &F::installed_at_unix, read_i64),
        field("registry_key", FieldRule::required, &F::registry_key, read_text),
        field("exe", FieldRule::optional, &F::exe, optional_value(read_text)),
        field("associations", FieldRule::defaulted, &F::associations,
              [](const JsonValue& v) { return read_list<FileAssoc>(v, read_file_assoc); }),
        field("shortcuts", FieldRule::defaulted, &F::shortcuts,
              [](const JsonValue& v) { return read_list<ShortcutEntry>(v, read_shortcut); }),
        field("registry", FieldRule::defaulted, &F::registry,
              [](const JsonValue& v) { return read_list<RegistryEntry>(v, read_registry_entry); }),
        field("plugins", FieldRule::defaulted, &F::plugins,
              [](const JsonValue& v) { return read_list<PluginEntry>(v, read_plugin_entry); }),
        field("show_uninstall_complete", FieldRule::defaulted, &F::show_uninstall_complete, read_bool),
        field("requires_admin", FieldRule::defaulted, &F::requires_admin, read_bool),
        field("features", FieldRule::defaulted, &F::features, read_text_list),
        field("uninstall_dir_policy", FieldRule::defaulted, &F::uninstall_dir_policy,
              [](const JsonValue& v) { return read_enum<UninstallDirPolicy>(v, "UninstallDirPolicy", policy_names); }),
        field("created_dirs", FieldRule::defaulted, &F::created_dirs, read_text_list),
    };
    return read_record<F>(value, "struct InstallInfo", fields);
}

}  // namespace

Result<InstallInfo> parse_install_info(std::string_view text)
{
    return parse_record<InstallInfo>(text, read_install_info_value);
}

Result<InstallInfo> read_install_info(const std::filesystem::path& dir, std::string_view file_name)
{
    // The parser is passed in as a function, so reading the file stays separate from the meaning
    // of its content, and errors from both come back through the same Result.
    return read_state_file<InstallInfo>(dir, file_name, parse_install_info);
}

Result<InstallInfo> load_install_info(const std::filesystem::path& data_dir)
{
    return read_install_info(data_dir, install_info_file_name);
}

}  // namespace darvane
