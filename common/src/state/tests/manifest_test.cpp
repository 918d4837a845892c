#include "state/manifest.h"

#include <gtest/gtest.h>

#include <string>

namespace darvane {
namespace {

TEST(ParseManifest, ReadsFilesAndDefaults)
{
    const Result<Manifest> manifest = parse_manifest(R"({
        "version": "3.0", "exe": "app.exe",
        "files": {
            "app.exe": {"hash": "aa", "size": 18446744073709551615, "feature": "core"},
            "lib\\x.dll": {"hash": "bb", "size": 0, "patch": {"file": "x.patch"}},
            "doc.txt": ["cc", 3, null, null]
        }
    })");
    ASSERT_TRUE(manifest.ok()) << manifest.error().text();
    EXPECT_EQ(manifest->version, "3.0");
    EXPECT_EQ(manifest->exe, "app.exe");
    ASSERT_EQ(manifest->files.size(), 3u);
    const FileEntry& exe = manifest->files.at("app.exe");
    EXPECT_EQ(exe.size, 18446744073709551615u);
    EXPECT_EQ(exe.feature, "core");
    EXPECT_FALSE(exe.patch.has_value());
    const FileEntry& dll = manifest->files.at("lib\\x.dll");
    ASSERT_TRUE(dll.patch.has_value());
    EXPECT_EQ(dll.patch->file, "x.patch");
    EXPECT_EQ(dll.patch->size, 0u);
    EXPECT_EQ(manifest->files.at("doc.txt").hash, "cc");
    EXPECT_TRUE(manifest->deleted_files.empty());
    EXPECT_EQ(manifest->full_size, 0u);
    EXPECT_EQ(manifest->total_patch_size, 0u);
    EXPECT_EQ(manifest->feature_mode, FeatureMode::sticky);
}

TEST(ParseManifest, RepeatedFileKeepsTheLaterEntry)
{
    const Result<Manifest> manifest = parse_manifest(
        R"({"version":"1","files":{"a.txt":{"hash":"first","size":1},"b.txt":{"hash":"b","size":2},)"
        R"("a.txt":{"hash":"second","size":3}}})");
    ASSERT_TRUE(manifest.ok()) << manifest.error().text();
    ASSERT_EQ(manifest->files.size(), 2u);
    EXPECT_EQ(manifest->files.at("a.txt").hash, "second");
    EXPECT_EQ(manifest->files.at("a.txt").size, 3u);
}

TEST(ParseManifest, ReadsTheInstallersFields)
{
    const Result<Manifest> manifest = parse_manifest(
        R"({"version":"1","files":{},"deleted_files":["old.dll"],"full_size":10,"total_patch_size":4,)"
        R"("features":["core"],"default_features":["core"],"feature_mode":"override"})");
    ASSERT_TRUE(manifest.ok()) << manifest.error().text();
    EXPECT_EQ(manifest->deleted_files, (std::vector<std::string>{"old.dll"}));
    EXPECT_EQ(manifest->full_size, 10u);
    EXPECT_EQ(manifest->total_patch_size, 4u);
    EXPECT_EQ(manifest->features, (std::vector<std::string>{"core"}));
    EXPECT_EQ(manifest->default_features, (std::vector<std::string>{"core"}));
    EXPECT_EQ(manifest->feature_mode, FeatureMode::override);
}

struct FailureCase {
    const char* name;
    std::string text;
    std::string error;
};

class ParseManifestFails : public testing::TestWithParam<FailureCase> {};

TEST_P(ParseManifestFails, WithTheReadersError)
{
    const Result<Manifest> manifest = parse_manifest(GetParam().text);
    ASSERT_FALSE(manifest.ok());
    EXPECT_EQ(manifest.error().text(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseManifestFails,
    testing::Values(
        FailureCase{"without_files", R"({"version":"1"})", "missing field `files`"},
        FailureCase{"files_as_a_list", R"({"version":"1","files":[]})", "invalid type: a sequence, expected a map"},
        FailureCase{"negative_size", R"({"version":"1","files":{"a":{"hash":"h","size":-1}}})",
                    "invalid value: a negative integer, expected u64"},
        FailureCase{"size_past_u64", R"({"version":"1","files":{"a":{"hash":"h","size":18446744073709551616}}})",
                    "invalid type: a floating point number, expected u64"},
        FailureCase{"bad_entry_even_when_repeated_later",
                    R"({"version":"1","files":{"a":{"hash":1,"size":1},"a":{"hash":"h","size":1}}})",
                    "invalid type: an integer, expected a string"},
        FailureCase{"entry_array_too_short", R"({"version":"1","files":{"a":["h"]}})",
                    "invalid length 1, expected struct FileEntry with 4 elements"},
        FailureCase{"patch_without_file", R"({"version":"1","files":{"a":{"hash":"h","size":1,"patch":{}}}})",
                    "missing field `file`"},
        FailureCase{"patch_as_text", R"({"version":"1","files":{"a":{"hash":"h","size":1,"patch":"p"}}})",
                    "invalid type: a string, expected struct PatchInfo"},
        FailureCase{"unknown_feature_mode", R"({"version":"1","files":{},"feature_mode":"Sticky"})",
                    "unknown variant `Sticky`, expected `sticky` or `override`"},
        FailureCase{"array_stops_before_files", R"(["1", null])",
                    "invalid length 2, expected struct Manifest with 9 elements"},
        FailureCase{"not_a_record", "true", "invalid type: a boolean, expected struct Manifest"},
        FailureCase{"trailing_characters", R"({"version":"1","files":{}}])", "trailing characters"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ManifestEmpty, HasTheVersionAndExeAndNothingElse)
{
    const Manifest manifest = Manifest::empty("2.0", "bin\\app.exe");
    EXPECT_EQ(manifest.version, "2.0");
    EXPECT_EQ(manifest.exe, "bin\\app.exe");
    EXPECT_TRUE(manifest.files.empty());
    EXPECT_TRUE(manifest.deleted_files.empty());
    EXPECT_TRUE(manifest.features.empty());
    EXPECT_TRUE(manifest.default_features.empty());
    EXPECT_EQ(manifest.full_size, 0u);
    EXPECT_EQ(manifest.total_patch_size, 0u);
    EXPECT_EQ(manifest.feature_mode, FeatureMode::sticky);
    EXPECT_FALSE(Manifest::empty("2.0", std::nullopt).exe.has_value());
}

}  // namespace
}  // namespace darvane
