#include "removal/directory_walk_win32.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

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


// A folder held to open names in it can be neither renamed nor opened to be deleted, however
// it was opened; once let go, it can.
TEST(HeldFolder, CannotBeRenamedWhileHeld)
{
    const scratch_folder root;
    const std::filesystem::path parent = root.folder("parent");
    const std::filesystem::path folder = root.folder("parent\\held");
    const unique_file_handle parent_held = open_folder_held(*system_path_of(parent));
    ASSERT_TRUE(parent_held.valid());
    const struct {
        const char* name;
        std::function<unique_file_handle()> open;
    } cases[] = {
        {"by_its_path", [&] { return open_folder_held(*system_path_of(folder)); }},
        {"by_its_name_in_the_held_parent", [&] { return open_child_folder_held(parent_held.get(), L"held"); }},
    };
    for (const auto& item : cases) {
        const std::filesystem::path moved = root.path() / "moved";
        {
            const unique_file_handle held = item.open();
            ASSERT_TRUE(held.valid()) << item.name << " " << GetLastError();
            EXPECT_FALSE(MoveFileW(folder.c_str(), moved.c_str())) << item.name;
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << item.name;
            const unique_file_handle for_deletion(CreateFileW(folder.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
            EXPECT_FALSE(for_deletion.valid()) << item.name;
        }
        ASSERT_TRUE(MoveFileW(folder.c_str(), moved.c_str())) << item.name;
        ASSERT_TRUE(MoveFileW(moved.c_str(), folder.c_str())) << item.name;
    }
}

TEST(OpenChildFolderHeld, OpensOnlyAFolder)
{
    const scratch_folder root;
    root.file("f.txt");
    root.folder("sub");
    const unique_file_handle held = open_folder_held(*system_path_of(root.path()));
    ASSERT_TRUE(held.valid());
    EXPECT_TRUE(open_child_folder_held(held.get(), L"sub").valid());
    EXPECT_FALSE(open_child_folder_held(held.get(), L"f.txt").valid());
    EXPECT_FALSE(open_child_folder_held(held.get(), L"missing").valid());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// A name below a folder reads as it does in a whole path, whether the folder is written plainly
// or, being long, in the verbatim form that reads every name as it stands.
TEST(RelativeSystemPath, ReadsANameAsAWholePathDoes)
{
    const struct {
        const wchar_t* relative;
        std::optional<std::wstring> read_as;
    } cases[] = {
        {L"a.txt", L"a.txt"},
        {L"sub/c.txt", L"sub\\c.txt"},
        {L"sub\\.\\e.txt", L"sub\\e.txt"},
        {L"./f.txt", L"f.txt"},
        {L"g.txt.", L"g.txt"},
        {L"h.txt . .", L"h.txt"},
        {L"dot.\\i.txt", L"dot\\i.txt"},
        {L"blank \\j.txt", L"blank \\j.txt"},
        {L"sub\\", L"sub\\"},
        {L"..\\x.txt", std::nullopt},
        {L"sub\\..\\..\\x.txt", std::nullopt},
        {L"\\x.txt", std::nullopt},
        {L"C:\\x.txt", std::nullopt},
        {L"C:x.txt", std::nullopt},
    };
    for (const auto& item : cases)
        EXPECT_EQ(relative_system_path_of(item.relative), item.read_as) << from_wide(item.relative);
}

// The dispositions that deletions asked, as a stand-in for SetFileInformationByHandle records
// them: its kind, its flags (the extended one) and whether the entry was read-only at that moment.
struct asked_disposition {
    int kind;
    DWORD flags;
    bool read_only;
    friend bool operator==(const asked_disposition&, const asked_disposition&) = default;
    friend std::ostream& operator<<(std::ostream& out, const asked_disposition& asked)
    {
        return out << "{" << asked.kind << ", " << std::hex << asked.flags << std::dec << ", "
                   << (asked.read_only ? "read-only" : "writable") << "}";
    }
};

struct disposition_script {
    DWORD posix_answer = ERROR_SUCCESS;      // an error code refuses the POSIX-style disposition
    std::vector<DWORD> classic_answers;      // in turn; ERROR_SUCCESS: as the system answers
    std::vector<asked_disposition> asked;
};
disposition_script script;

constexpr int extended_disposition = 21;
constexpr DWORD posix_flags = 0x1 | 0x2 | 0x10;  // delete, POSIX semantics, ignore read-only

BOOL WINAPI scripted_disposition(HANDLE held, FILE_INFO_BY_HANDLE_CLASS kind, LPVOID info, DWORD size)
{
    FILE_BASIC_INFO basic{};
    GetFileInformationByHandleEx(held, FileBasicInfo, &basic, sizeof basic);
    const DWORD flags = kind == extended_disposition ? static_cast<const DWORD*>(info)[0] : 0;
    script.asked.push_back({kind, flags, (basic.FileAttributes & FILE_ATTRIBUTE_READONLY) != 0});
    DWORD answer = ERROR_SUCCESS;
    if (kind == extended_disposition) {
        answer = script.posix_answer;
    } else if (!script.classic_answers.empty()) {
        answer = script.classic_answers.front();
        script.classic_answers.erase(script.classic_answers.begin());
    }
    if (answer != ERROR_SUCCESS) {
        SetLastError(answer);
        return FALSE;
    }
    // The deletion itself, taken by a system that knows the POSIX-style one too.
    FILE_DISPOSITION_INFO disposition{TRUE};
    (void)size;
    return SetFileInformationByHandle(held, FileDispositionInfo, &disposition, sizeof disposition);
}

unique_file_handle open_for_deletion(const std::filesystem::path& path)
{
    return open_entry_itself(path, DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES);
}

TEST(DeleteHeldEntry, AsksThePosixStyleDeletionFirst)
{
    const scratch_folder root;
    const std::filesystem::path file = root.file("f.txt");
    script = {};
    const scoped_disposition_call seam(scripted_disposition);
    EXPECT_TRUE(delete_held_entry(open_for_deletion(file).get()));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(script.asked, (std::vector<asked_disposition>{{extended_disposition, posix_flags, false}}));
    EXPECT_TRUE(posix_deletion_taken());
}

// A system that does not know the POSIX-style disposition is asked the classic one, from then
// on at once; an entry's own failure tells nothing about the system.
TEST(DeleteHeldEntry, ARefusalOfThePosixStyleDeletionIsRememberedUntilReset)
{
    const struct {
        const char* name;
        DWORD answer;
        bool refusal;
    } cases[] = {
        {"unknown_class", ERROR_INVALID_PARAMETER, true},
        {"not_supported_by_the_file_system", ERROR_NOT_SUPPORTED, true},
        {"invalid_function", ERROR_INVALID_FUNCTION, true},
        {"in_use", ERROR_SHARING_VIOLATION, false},
    };
    for (const auto& item : cases) {
        const scratch_folder root;
        const std::filesystem::path first = root.file("first.txt");
        const std::filesystem::path second = root.file("second.txt");
        script = {};
        script.posix_answer = item.answer;
        {
            const scoped_disposition_call seam(scripted_disposition);
            EXPECT_EQ(delete_held_entry(open_for_deletion(first).get()), item.refusal) << item.name;
            EXPECT_EQ(posix_deletion_taken(), !item.refusal) << item.name;
            EXPECT_EQ(delete_held_entry(open_for_deletion(second).get()), item.refusal) << item.name;
            const std::vector<asked_disposition> asked =
                item.refusal ? std::vector<asked_disposition>{{extended_disposition, posix_flags, false},
                                                              {FileDispositionInfo, 0, false},
                                                              {FileDispositionInfo, 0, false}}
                             : std::vector<asked_disposition>{{extended_disposition, posix_flags, false},
                                                              {extended_disposition, posix_flags, false}};
            EXPECT_EQ(script.asked, asked) << item.name;
            EXPECT_EQ(std::filesystem::exists(second), !item.refusal) << item.name;
        }
        EXPECT_TRUE(posix_deletion_taken()) << item.name;
    }
}

// On the classic road a read-only entry loses the attribute for its deletion; when it is still
// refused (in use, a folder not empty) the entry stays as it was.
TEST(DeleteHeldEntry, AReadOnlyEntryThatCannotGoKeepsItsAttribute)
{
    const scratch_folder root;
    const std::filesystem::path file = root.file("read-only.txt");
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
    script = {};
    script.posix_answer = ERROR_INVALID_PARAMETER;
    script.classic_answers = {ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION};
    const scoped_disposition_call seam(scripted_disposition);

    EXPECT_FALSE(delete_held_entry(open_for_deletion(file).get()));

    EXPECT_EQ(script.asked, (std::vector<asked_disposition>{{extended_disposition, posix_flags, true},
                                                            {FileDispositionInfo, 0, true},
                                                            {FileDispositionInfo, 0, false}}));
    EXPECT_TRUE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY);

    // Refused only for its attribute: it goes.
    script.classic_answers = {ERROR_ACCESS_DENIED};
    EXPECT_TRUE(delete_held_entry(open_for_deletion(file).get()));
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace darvane
