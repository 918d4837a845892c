#include "state/install_info.h"
#include "state/manifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "error/utf.h"

namespace darvane {
namespace {

namespace fs = std::filesystem;

// A data directory of its own for each test, removed afterwards.
class StateFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / utf8_to_path(std::string("darvane-state-") + test->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dir_ / utf8_to_path(name), std::ios::binary) << bytes;
    }

    fs::path dir_;
};

const std::string minimal_info =
    R"({"product":"P","version":"1.0","install_dir":"C:\\P","installed_at_unix":1,"registry_key":"P"})";

TEST_F(StateFileTest, LoadsBothFilesOfTheDataDirectory)
{
    write("installer_info.json", minimal_info);
    write("installer_manifest.json", R"({"version":"1.0","files":{"p.exe":{"hash":"h","size":1}}})");
    const Result<InstallInfo> info = load_install_info(dir_);
    ASSERT_TRUE(info.ok()) << info.error().text();
    EXPECT_EQ(info->product, "P");
    const Result<Manifest> manifest = load_manifest(dir_);
    ASSERT_TRUE(manifest.ok()) << manifest.error().text();
    EXPECT_EQ(manifest->files.count("p.exe"), 1u);
}

TEST_F(StateFileTest, MissingFileIsAReadErrorWithTheFullPath)
{
    const Result<InstallInfo> info = load_install_info(dir_);
    ASSERT_FALSE(info.ok());
    const std::string path = path_to_utf8(dir_ / "installer_info.json");
    ASSERT_EQ(info.error().messages().size(), 2u) << info.error().text();
    EXPECT_EQ(info.error().messages()[0], "read " + path);
    EXPECT_EQ(info.error().text(), "read " + path + ": No such file or directory");
}

TEST_F(StateFileTest, DirectoryInPlaceOfTheFileIsAReadError)
{
    fs::create_directory(dir_ / "installer_manifest.json");
    const Result<Manifest> manifest = load_manifest(dir_);
    ASSERT_FALSE(manifest.ok());
    EXPECT_EQ(manifest.error().text(),
              "read " + path_to_utf8(dir_ / "installer_manifest.json") + ": Is a directory");
}

TEST_F(StateFileTest, BadTextIsAParseErrorWithTheBareFileName)
{
    write("installer_info.json", R"({"product":"P"})");
    const Result<InstallInfo> info = load_install_info(dir_);
    ASSERT_FALSE(info.ok());
    EXPECT_EQ(info.error().text(), "parse installer_info.json: missing field `version`");

    write("installer_manifest.json", R"({"version":"1.0"})");
    const Result<Manifest> manifest = load_manifest(dir_);
    ASSERT_FALSE(manifest.ok());
    EXPECT_EQ(manifest.error().text(), "parse installer_manifest.json: missing field `files`");
}

TEST_F(StateFileTest, InvalidUtf8IsAReadError)
{
    write("installer_info.json", "{\"product\":\"\xC3(\"}");
    const Result<InstallInfo> info = load_install_info(dir_);
    ASSERT_FALSE(info.ok());
    EXPECT_EQ(info.error().text(),
              "read " + path_to_utf8(dir_ / "installer_info.json") + ": stream did not contain valid UTF-8");
}

TEST_F(StateFileTest, ByteOrderMarkFailsToParse)
{
    write("installer_info.json", "\xEF\xBB\xBF" + minimal_info);
    const Result<InstallInfo> info = load_install_info(dir_);
    ASSERT_FALSE(info.ok());
    EXPECT_EQ(info.error().text(),
              "parse installer_info.json: invalid JSON at line 1 column 1: byte-order mark before the value");
}

TEST_F(StateFileTest, ReadsAnyFileNameInAnyDirectory)
{
    write("copie \xC3\xA9t\xC3\xA9.json", minimal_info);
    const Result<InstallInfo> info = read_install_info(dir_, "copie \xC3\xA9t\xC3\xA9.json");
    ASSERT_TRUE(info.ok()) << info.error().text();
    EXPECT_EQ(info->registry_key, "P");
}

}  // namespace
}  // namespace darvane
