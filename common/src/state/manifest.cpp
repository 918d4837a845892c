#include "state/manifest.h"

#include <array>

#include "state/record_reader.h"
#include "state/state_file.h"

namespace darvane {

namespace {

constexpr std::array<std::string_view, 2> feature_mode_names{"sticky", "override"};

Result<PatchInfo> read_patch_info(const JsonValue& value)
{
    using F = PatchInfo;
    static const std::array<Field<F>, 2> fields{
        field("file", FieldRule::required, &F::file, read_text),
        field("size", FieldRule::defaulted, &F::size, read_u64),
    };
    return read_record<F>(value, "struct PatchInfo", fields);
}

Result<FileEntry> read_file_entry(const JsonValue& value)
{
    using F = FileEntry;
    static const std::array<Field<F>, 4> fields{
        field("hash", FieldRule::required, &F::hash, read_text),
        field("size", FieldRule::required, &F::size, read_u64),
        field("patch", FieldRule::optional, &F::patch,
              optional_value(read_patch_info)),
        field("feature", FieldRule::optional, &F::feature,
              optional_value(read_text)),
    };
    return read_record<F>(value, "struct FileEntry", fields);
}

Result<Manifest> read_manifest_value(const JsonValue& value)
{
    using F = Manifest;
    static const std::array<Field<F>, 9> fields{
        field("version", FieldRule::required, &F::version, read_text),
        field("exe", FieldRule::optional, &F::exe,
              optional_value(read_text)),
        field("files", FieldRule::required, &F::files,
              [](const JsonValue& v) { return read_map<FileEntry>(v, read_file_entry); }),
        field("deleted_files", FieldRule::defaulted, &F::deleted_files, read_text_list),
        field("full_size", FieldRule::defaulted, &F::full_size, read_u64),
        field("total_patch_size", FieldRule::defaulted, &F::total_patch_size, read_u64),
        field("features", FieldRule::defaulted, &F::features, read_text_list),
        field("default_features", FieldRule::defaulted, &F::default_features, read_text_list),
        field("feature_mode", FieldRule::defaulted, &F::feature_mode,
              [](const JsonValue& v) { return read_enum<FeatureMode>(v, "FeatureMode", feature_mode_names); }),
    };
    return read_record<F>(value, "struct Manifest", fields);
}

}  // namespace

Manifest Manifest::empty(std::string version, std::optional<std::string> exe)
{
    Manifest manifest;
    manifest.version = std::move(version);
    manifest.exe = std::move(exe);
    return manifest;
}

Result<Manifest> parse_manifest(std::string_view text)
{
    return parse_record<Manifest>(text, read_manifest_value);
}

Result<Manifest> read_manifest(const std::filesystem::path& dir, std::string_view file_name)
{
    return read_state_file<Manifest>(dir, file_name, parse_manifest);
}

Result<Manifest> load_manifest(const std::filesystem::path& data_dir)
{
    return read_manifest(data_dir, manifest_file_name);
}

}  // namespace darvane
