#include "removal/directory_walk_win32.h"

#include <gtest/gtest.h>

#include <map>

#include "error/utf.h"
#include "removal/tests/removal_fixtures_win32.h"

namespace darvane {
namespace {

using testing_support::scratch_folder;

WIN32_FIND_DATAW found(const wchar_t* name, DWORD attributes)
{
    WIN32_FIND_DATAW data{};
    wcsncpy(data.cFileName, name, MAX_PATH - 1);
    data.dwFileAttributes = attributes;
    return data;
}

struct ClassifyCase {
    const char* name;
    const wchar_t* file_name;
    DWORD attributes;
    found_entry_kind kind;
};

class ClassifyFoundEntry : public testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyFoundEntry, EntersOnlyPlainDirectories)
{
    EXPECT_EQ(classify_found_entry(found(GetParam().file_name, GetParam().attributes)), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassifyFoundEntry,
    testing::Values(
        ClassifyCase{"Dot", L".", FILE_ATTRIBUTE_DIRECTORY, found_entry_kind::dot},
        ClassifyCase{"DotDot", L"..", FILE_ATTRIBUTE_DIRECTORY, found_entry_kind::dot},
        ClassifyCase{"File", L"a.txt", FILE_ATTRIBUTE_ARCHIVE, found_entry_kind::file},
        ClassifyCase{"ReadOnlyFile", L"a.txt", FILE_ATTRIBUTE_READONLY, found_entry_kind::file},
        ClassifyCase{"Directory", L"bin", FILE_ATTRIBUTE_DIRECTORY, found_entry_kind::directory},
        ClassifyCase{"DirectoryLinkOrJunction", L"bin", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT,
                     found_entry_kind::reparse_point},
        ClassifyCase{"FileLink", L"a.txt", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT,
                     found_entry_kind::reparse_point},
        ClassifyCase{"NameOfThreeDots", L"...", FILE_ATTRIBUTE_DIRECTORY, found_entry_kind::directory}),
    [](const auto& info) { return std::string(info.param.name); });

// A made-up tree for the walk: each listed folder's entries, by the folder's path.
class fake_tree {
public:
    void add(const std::filesystem::path& folder, const std::filesystem::path& entry, found_entry_kind kind)
    {
        const DWORD attributes = kind == found_entry_kind::file            ? FILE_ATTRIBUTE_ARCHIVE
                                 : kind == found_entry_kind::reparse_point ? FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT
                                                                           : FILE_ATTRIBUTE_DIRECTORY;
        folders_[folder].push_back({folder / entry, attributes, kind});
    }

    directory_lister lister()
    {
        return [this](const std::filesystem::path& folder) {
            listed.push_back(path_to_utf8(folder));
            const auto it = folders_.find(folder);
            return std::optional<listed_directory>(
                listed_directory{{}, it == folders_.end() ? std::vector<found_entry>{} : it->second});
        };
    }

    std::vector<std::string> listed;

private:
    std::map<std::filesystem::path, std::vector<found_entry>> folders_;
};

std::string visit_order(const std::filesystem::path& root, const directory_lister& lister)
{
    std::string order;
    walk_tree(root, [&](const found_entry& entry, HANDLE) {
        order += (order.empty() ? "" : " ") + path_to_utf8(entry.path.lexically_relative(root));
    }, lister);
    return order;
}

// The link's target holds entries of its own; a walk that followed the link would list it.
TEST(WalkTree, NeverListsWhatALinkPointsTo)
{
    fake_tree tree;
    tree.add("R", "link", found_entry_kind::reparse_point);
    tree.add("R", "dir", found_entry_kind::directory);
    tree.add("R\\link", "precious.txt", found_entry_kind::file);
    tree.add("R\\dir", "inner", found_entry_kind::reparse_point);
    tree.add("R\\dir\\inner", "precious.txt", found_entry_kind::file);

    EXPECT_EQ(visit_order("R", tree.lister()), "link dir\\inner dir");
    EXPECT_EQ(tree.listed, (std::vector<std::string>{"R", "R\\dir"}));
}

TEST(WalkTree, VisitsContentsBeforeTheirFolderOverRealFolders)
{
    const scratch_folder root;
    root.folder("a\\b\\c");
    root.file("a\\b\\f.txt");
    root.file("g.txt");

    std::map<std::string, std::string> kinds;
    std::vector<std::string> order;
    walk_tree(root.path(), [&](const found_entry& entry, HANDLE) {
        const std::string name = path_to_utf8(entry.path.lexically_relative(root.path()));
        order.push_back(name);
        kinds[name] = entry.kind == found_entry_kind::directory ? "dir" : entry.kind == found_entry_kind::file ? "file" : "other";
    });

    EXPECT_EQ(kinds, (std::map<std::string, std::string>{
                         {"a", "dir"}, {"a\\b", "dir"}, {"a\\b\\c", "dir"}, {"a\\b\\f.txt", "file"}, {"g.txt", "file"}}));
    auto position = [&](const std::string& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_LT(position("a\\b\\c"), position("a\\b"));
    EXPECT_LT(position("a\\b\\f.txt"), position("a\\b"));
    EXPECT_LT(position("a\\b"), position("a"));
}

// While the walk holds a directory, it can be neither renamed nor removed by anyone else, so
// what was checked is what the names lead to.
TEST(WalkTree, HoldsEachDirectoryUntilItIsVisited)
{
    const scratch_folder root;
    root.folder("a\\b");
    root.file("a\\b\\f.txt");
    std::vector<std::string> refused;
    walk_tree(root.path(), [&](const found_entry& entry, HANDLE held) {
        if (entry.kind != found_entry_kind::directory) return;
        EXPECT_NE(held, INVALID_HANDLE_VALUE) << entry.path;
        const std::filesystem::path moved = entry.path.parent_path() / L"moved";
        if (!MoveFileW(entry.path.c_str(), moved.c_str())) refused.push_back(path_to_utf8(entry.path.filename()));
    });
    EXPECT_EQ(refused, (std::vector<std::string>{"b", "a"}));
    // The root itself is held during the whole walk.
    EXPECT_TRUE(std::filesystem::is_directory(root.path() / L"a\\b"));
}

TEST(ListDirectory, RefusesWhatIsNotAPlainDirectory)
{
    const scratch_folder root;
    const std::filesystem::path file = root.file("f.txt");
    EXPECT_FALSE(list_directory(file));
    EXPECT_FALSE(list_directory(root.path() / L"missing"));
    const std::optional<listed_directory> listed = list_directory(root.path());
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->entries.size(), 1u);
    EXPECT_EQ(listed->entries[0].path, file);
    EXPECT_EQ(listed->entries[0].kind, found_entry_kind::file);
}

TEST(WalkTree, MissingRootVisitsNothing)
{
    const scratch_folder root;
    int visits = 0;
    walk_tree(root.path() / L"missing", [&](const found_entry&, HANDLE) { ++visits; });
    EXPECT_EQ(visits, 0);
}

}  // namespace
}  // namespace darvane
