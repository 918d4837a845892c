#include "removal/directory_removal_win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "error/utf.h"
#include "removal/tests/removal_fixtures_win32.h"

namespace darvane {
namespace {

using testing_support::scratch_folder;

// Everything below `root`, relative to it, sorted: "a a\b a\b\f.txt".
std::string tree_listing(const std::filesystem::path& root)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        names.push_back(path_to_utf8(entry.path().lexically_relative(root)));
    }
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const std::string& name : names) listing += (listing.empty() ? "" : " ") + name;
    return listing;
}

struct InstallDirCase {
    const char* name;
    std::vector<const char*> folders;
    std::vector<const char*> files;
    const char* remaining;
};

class RemoveInstallDir : public testing::TestWithParam<InstallDirCase> {};

TEST_P(RemoveInstallDir, RemovesTheEmptyDirectoriesAndKeepsTheRoot)
{
    const scratch_folder scratch;
    const std::filesystem::path app = scratch.folder("App");
    for (const char* folder : GetParam().folders) scratch.folder(std::filesystem::path("App") / folder);
    for (const char* file : GetParam().files) scratch.file(std::filesystem::path("App") / file);

    remove_install_dir(app);

    ASSERT_TRUE(std::filesystem::is_directory(app));
    EXPECT_EQ(tree_listing(app), GetParam().remaining);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveInstallDir,
    testing::Values(InstallDirCase{"ChainOfEmptyDirectoriesGoes", {"a\\b\\c"}, {}, ""},
                    InstallDirCase{"FileKeepsItsAncestors", {"a\\b\\c", "x\\y"}, {"a\\b\\keep.txt"}, "a a\\b a\\b\\keep.txt"},
                    InstallDirCase{"FilesAreNeverRemoved", {}, {"top.txt", "bin\\app.exe"}, "bin bin\\app.exe top.txt"},
                    InstallDirCase{"AlreadyEmpty", {}, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemoveInstallDirEdge, MissingDirectoryIsIgnored)
{
    const scratch_folder scratch;
    remove_install_dir(scratch.path() / L"missing");
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / L"missing"));
}

void set_read_only(const std::filesystem::path& path)
{
    SetFileAttributesW(path.c_str(), GetFileAttributesW(path.c_str()) | FILE_ATTRIBUTE_READONLY);
}

TEST(RemoveDirWithRetry, RemovesTheWholeTree)
{
    const scratch_folder scratch;
    scratch.file("Data\\a\\b\\f.txt");
    scratch.file("Data\\g.txt");
    scratch.folder("Data\\empty");
    remove_dir_with_retry(scratch.path() / L"Data");
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / L"Data"));
}

// A read-only file cannot be deleted until its attribute is cleared; without that the tree
// would stay whatever the number of attempts.
TEST(RemoveDirWithRetry, RemovesReadOnlyFilesAndFolders)
{
    const scratch_folder scratch;
    const std::filesystem::path file = scratch.file("Data\\sub\\locked.dll");
    set_read_only(file);
    set_read_only(scratch.path() / L"Data\\sub");
    ASSERT_FALSE(DeleteFileW(file.c_str()));

    remove_dir_with_retry(scratch.path() / L"Data");

    EXPECT_FALSE(std::filesystem::exists(scratch.path() / L"Data"));
}

// Another process holds a file without delete sharing for a while: the removal tries again
// until the file is let go.
TEST(RemoveDirWithRetry, TriesAgainWhileAFileIsHeld)
{
    const scratch_folder scratch;
    const std::filesystem::path file = scratch.file("Data\\held.txt");
    HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::thread release([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        CloseHandle(held);
    });

    remove_dir_with_retry(scratch.path() / L"Data");
    release.join();

    EXPECT_FALSE(std::filesystem::exists(scratch.path() / L"Data"));
}

TEST(RemoveDirWithRetry, GivesUpOnAFileHeldThroughout)
{
    const scratch_folder scratch;
    const std::filesystem::path file = scratch.file("Data\\held.txt");
    scratch.file("Data\\other\\free.txt");
    const unique_file_handle held(
        CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);

    remove_dir_with_retry(scratch.path() / L"Data");

    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / L"Data\\other"));
}

// The folder that was checked went and another took its name: the other one is not removed.
TEST(RemoveDirWithRetry, RemovesNothingOfAnotherFolderAtTheCheckedPath)
{
    const scratch_folder scratch;
    const std::filesystem::path data = scratch.folder("Data");
    const std::optional<resolved_folder> checked = resolve_folder(data);
    ASSERT_TRUE(checked);
    ASSERT_TRUE(MoveFileW(data.c_str(), (scratch.path() / L"Checked").c_str()));
    const std::filesystem::path precious = scratch.file("Data\\precious.txt");

    remove_dir_with_retry(checked->path, checked->identity);

    EXPECT_TRUE(std::filesystem::exists(precious));
    EXPECT_TRUE(std::filesystem::exists(scratch.path() / L"Checked"));
    remove_dir_with_retry(checked->path, resolve_folder(data)->identity);
    EXPECT_FALSE(std::filesystem::exists(data));
}

TEST(RemoveDirWithRetry, MissingDirectoryIsNothingToDo)
{
    const scratch_folder scratch;
    remove_dir_with_retry(scratch.path() / L"missing");
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / L"missing"));
}

TEST(ClearReadOnly, ClearsOnlyThatAttribute)
{
    const scratch_folder scratch;
    const std::filesystem::path file = scratch.file("f.txt");
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(clear_read_only(file));
    EXPECT_EQ(GetFileAttributesW(file.c_str()) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), FILE_ATTRIBUTE_HIDDEN);
    EXPECT_FALSE(clear_read_only(scratch.path() / L"missing"));
}

}  // namespace
}  // namespace darvane
