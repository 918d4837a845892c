/*
 * Runs the removal steps against real files, handles and HKCU keys, then checks three things: what
 * is left, which outcome came back and which lines were logged. Whole-sequence tests start from
 * fixture_installation; the narrower ones build just the folders they need and call one primitive.
 * Where the system's answer cannot be produced on the test machine, a made-up final path reader
 * stands in for it. The log is shared by the whole process and emptied by reading, so each
 * RemovalSequence test starts by draining it and a second read shows only what came since.
 */
#include "main/removal_sequence_win32.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which they need
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <cwctype>
#include <fstream>
#include <string>
#include <vector>

#include "error/system_error_win32.h"
#include "error/utf.h"
#include "removal/path_util.h"
#include "removal/tests/removal_fixtures_win32.h"

namespace darvane {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Not;
using namespace testing_support;

// Ends in a separator so that a key's name can be appended directly; the hive is not part of it,
// and the tests use it under HKCU.
constexpr const char* uninstall_keys = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// One call of the progress sink, kept as a value: equality lets a whole run be compared in one
// assertion, and the stream operator makes a mismatch print as "2/9 name".
struct progress_event {
    std::uint64_t done;
    std::uint64_t total;
    std::string name;
    friend bool operator==(const progress_event&, const progress_event&) = default;
    friend std::ostream& operator<<(std::ostream& out, const progress_event& event)
    {
        return out << event.done << "/" << event.total << " " << event.name;
    }
};

// An installation laid out in a scratch folder:
//   <root>\app            the app directory, with the installed files and the state files
//   <root>\data           the data directory
//   <root>\links          the shortcuts
//   <root>\outside.txt    a file next to the app directory that the manifest reaches for
// with its registry value, file association and "Add or remove programs" key under HKCU.
class fixture_installation {
public:
    // Builds files, manifest, shortcut, registry value, association and uninstall key so that each
    // step of the sequence has something to take away. Tests change `info` and `manifest`
    // afterwards, before they call run().
    fixture_installation()
    {
        app = root.folder("app");
        data = root.folder("data");
        info.product = "Sequence Test";
        // Unique names keep the keys under HKCU apart from those of other runs and of installed
        // programs.
        info.product_id = unique_name("DarvaneSeq");
        info.version = "1.0";
        info.install_dir = path_to_utf8(app);
        info.registry_key = unique_name("DarvaneSeqKey");
        manifest.version = "1.0";

        installed_file("a.txt");
        installed_file("bin\\b.dll");
        installed_file("bin\\read-only.dll");
        const std::filesystem::path read_only = app / "bin" / "read-only.dll";
        // A read-only file refuses its first deletion, so this one goes only if the attribute is
        // cleared and the deletion tried again.
        SetFileAttributesW(read_only.c_str(), FILE_ATTRIBUTE_READONLY);
        // In the manifest but not on disk: it must still get its progress event, and must leave no
        // warning.
        manifest.files["missing.txt"] = {};  // already deleted before the uninstall
        root.file("outside.txt");
        // Joined to the app directory, this key climbs out of it to a file that exists, so a
        // missing check would show as a lost file.
        manifest.files["..\\outside.txt"] = {};
        root.file("absolute.txt");
        // Joining an absolute path to a folder gives the absolute path alone, so this key leads
        // out without any "..".
        manifest.files[path_to_utf8(root.path() / "absolute.txt")] = {};
        // The two state files are not in the manifest; the "state" step has to find them by name.
        root.file("app\\version.json");
        root.file("app\\installer_manifest.json");

        info.shortcuts.push_back({path_to_utf8(root.folder("links")), "App", "app.exe", "", "optional"});
        root.file("links\\App.lnk");

        // The value lies one key below value_key, so the removal can be seen to clear away the
        // emptied keys above it as well as the value.
        info.registry.push_back({"HKCU", value_key.path() + "\\Product", "InstallPath", RegistryValueKind::sz,
                                 RegistryValue{std::string("C:\\App")}});
        write_string_value(value_key.path() + "\\Product", "InstallPath", "C:\\App");

        extension = "." + unique_name("dvt");
        // The program id is the product id followed by the extension with its dot. The extension's
        // key points to it through its default value, and the log line of the removal shows the
        // same pair.
        prog_id = info.product_id + extension;
        info.associations.push_back({extension, "Test file", "", 0});
        write_string_value("Software\\Classes\\" + extension, "", prog_id);
        create_key("Software\\Classes\\" + prog_id);

        write_string_value(uninstall_keys + info.registry_key, "DisplayName", "Sequence Test");
    }

    // Clears what a failed or partial run left under HKCU. After a full run these keys are gone,
    // and the error for a missing key is ignored.
    ~fixture_installation()
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, to_wide("Software\\Classes\\" + extension).c_str());
        RegDeleteTreeW(HKEY_CURRENT_USER, to_wide("Software\\Classes\\" + prog_id).c_str());
        RegDeleteTreeW(HKEY_CURRENT_USER, to_wide(uninstall_keys + info.registry_key).c_str());
    }

    // Puts a file on disk and in the manifest under the same key; a file made with root.file alone
    // is unknown to the manifest and has to survive.
    void installed_file(const std::string& key)
    {
        root.file("app\\" + key);
        manifest.files[key] = {};
    }

    // The sequence over the app directory written as `app_dir` (the folder's own path unless given).
    std::vector<progress_event> run(const std::filesystem::path& app_dir = {})
    {
        std::vector<progress_event> events;
        // An empty path stands for the folder as it was created; tests about other spellings pass
        // their own text for the same folder.
        run_removal_sequence(info, manifest, app_dir.empty() ? app : app_dir, data,
                             [&](std::uint64_t done, std::uint64_t total, std::string_view name) {
                                 // The name is copied into a string, because the view need not
                                 // outlive the call that hands it over.
                                 events.push_back({done, total, std::string(name)});
                             });
        return events;
    }

    // The events the sequence must send: the files in the manifest's order, then the three steps.
    std::vector<progress_event> expected_events() const
    {
        // The fixture's six manifest entries give a total of 9: three installed files, one missing
        // and two that lead outside. Files that are not removed count like the others, so the last
        // event is always total/total.
        const std::uint64_t total = manifest.files.size() + 3;
        std::vector<progress_event> events;
        // The number is taken before the event is added: with an empty list, events.size() + 1
        // gives 1.
        for (const auto& [key, entry] : manifest.files) events.push_back({events.size() + 1, total, key});
        for (const char* name : {"shortcuts", "state", "registry"}) events.push_back({events.size() + 1, total, name});
        return events;
    }

    scratch_folder root;
    test_registry_key value_key;
    std::filesystem::path app;
    std::filesystem::path data;
    InstallInfo info;
    Manifest manifest;
    std::string extension;
    std::string prog_id;
};

class RemovalSequence : public testing::Test {
protected:
    // Throws away the lines of earlier tests, which would otherwise appear in this test's exact
    // comparisons.
    RemovalSequence() { captured_log::instance().take(); }
    std::vector<std::string> log_lines() { return captured_log::instance().take(); }
};

TEST_F(RemovalSequence, TrackedPolicyRemovesTheInstallationAndTheEmptyCreatedDirectories)
{
    fixture_installation installation;
    const std::filesystem::path& root = installation.root.path();
    const std::filesystem::path elsewhere = installation.root.folder("elsewhere");
    installation.info.uninstall_dir_policy = UninstallDirPolicy::tracked;
    installation.root.folder("app\\sub");
    // Parents stand before their children on purpose: app can go only after bin and sub, so the
    // step must sort by depth and not follow the list. `root` contains the app directory and is
    // tried but not empty; `elsewhere` is empty but neither inside nor around it, so it stays.
    installation.info.created_dirs = {path_to_utf8(root), path_to_utf8(installation.app),
                                      path_to_utf8(installation.app / "bin"), path_to_utf8(installation.app / "sub"),
                                      path_to_utf8(elsewhere)};

    EXPECT_THAT(installation.run(), ElementsAreArray(installation.expected_events()));

    EXPECT_FALSE(std::filesystem::exists(installation.app));
    EXPECT_FALSE(std::filesystem::exists(root / "links" / "App.lnk"));
    EXPECT_TRUE(std::filesystem::exists(root / "outside.txt"));
    EXPECT_TRUE(std::filesystem::exists(root / "absolute.txt"));
    EXPECT_TRUE(std::filesystem::exists(elsewhere));
    EXPECT_TRUE(std::filesystem::exists(root));
    EXPECT_FALSE(value_exists(installation.value_key.path() + "\\Product", "InstallPath"));
    // Not only the value went: its key and the key above it were left empty and were removed with
    // it.
    EXPECT_FALSE(key_exists(installation.value_key.path()));
    EXPECT_FALSE(key_exists("Software\\Classes\\" + installation.extension));
    EXPECT_FALSE(key_exists("Software\\Classes\\" + installation.prog_id));
    EXPECT_FALSE(key_exists(uninstall_keys + installation.info.registry_key));

    const std::string hive_key = "HKCU\\" + installation.value_key.path() + "\\Product\\InstallPath";
    // The exact list also fixes the order of the steps: files, associations, registry values,
    // directories. The missing file, the removed ones and the unrelated folder `elsewhere` leave
    // no line.
    EXPECT_THAT(
        log_lines(),
        ElementsAre("WARN  not removed (outside the application directory): ..\\outside.txt",
                    "WARN  not removed (outside the application directory): " + path_to_utf8(root / "absolute.txt"),
                    "INFO  removed association " + installation.extension + " (" + installation.prog_id + ")",
                    "INFO  registry: removed " + hive_key,
                    "INFO  kept " + path_to_utf8(root) + " (" + system_error_text(ERROR_DIR_NOT_EMPTY) + ")"));
}

TEST_F(RemovalSequence, PurgePolicyRemovesTheEmptyDirectoriesBelowTheAppDirectoryAndKeepsIt)
{
    // The fixture sets no directory policy, so this is the default one. created_dirs is empty too,
    // and what goes is found by looking through the app directory.
    fixture_installation installation;
    // `empty` holds only `deeper`, so it becomes removable once the inner folder is gone. The
    // notes file is in no manifest entry and keeps its folder in place.
    installation.root.folder("app\\empty\\deeper");
    installation.root.file("app\\user\\notes.txt");

    EXPECT_THAT(installation.run(), ElementsAreArray(installation.expected_events()));

    EXPECT_TRUE(std::filesystem::exists(installation.app));
    EXPECT_FALSE(std::filesystem::exists(installation.app / "bin"));
    EXPECT_FALSE(std::filesystem::exists(installation.app / "empty"));
    EXPECT_FALSE(std::filesystem::exists(installation.app / "a.txt"));
    EXPECT_FALSE(std::filesystem::exists(installation.app / "version.json"));
    EXPECT_FALSE(std::filesystem::exists(installation.app / "installer_manifest.json"));
    EXPECT_TRUE(std::filesystem::exists(installation.app / "user" / "notes.txt"));
    EXPECT_FALSE(key_exists(uninstall_keys + installation.info.registry_key));
}

TEST_F(RemovalSequence, AnEmptyManifestSendsOnlyTheThreeStepEvents)
{
    fixture_installation installation;
    // With no files the total is 0 + 3, and the steps still run and report in the same order.
    installation.manifest = Manifest::empty("1.0", std::nullopt);
    EXPECT_THAT(installation.run(), ElementsAre(progress_event{1, 3, "shortcuts"}, progress_event{2, 3, "state"},
                                                progress_event{3, 3, "registry"}));
}

// Holds a file open without letting anyone delete it.
unique_file_handle hold_open(const std::filesystem::path& path)
{
    // Sharing is limited to reading, so an attempt to open the file for deletion fails with a
    // sharing violation for as long as the returned handle lives. The caller has to keep the
    // result in a variable.
    return unique_file_handle(
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
}

TEST_F(RemovalSequence, AFileHeldOpenLongerThanTheRetriesIsLeftToTheNextRestart)
{
    fixture_installation installation;
    // The manifest is cut down to the one held file; the fixture's other files stay on disk,
    // unlisted and untouched.
    installation.manifest.files.clear();
    installation.installed_file("held.txt");
    const unique_file_handle held_file = hold_open(installation.app / "held.txt");
    const std::filesystem::path shortcut = installation.root.path() / "links" / "App.lnk";
    const unique_file_handle held_shortcut = hold_open(shortcut);
    // Without both handles the deletions would simply succeed, and the test would show nothing
    // about retries.
    ASSERT_TRUE(held_file.valid() && held_shortcut.valid());

    // Both held files go through all their attempts: 50 of them, 100 ms apart, so about 5 seconds
    // for each file.
    installation.run();

    EXPECT_TRUE(std::filesystem::exists(installation.app / "held.txt"));
    const std::vector<std::string> lines = log_lines();
    EXPECT_THAT(lines, Contains("WARN  shortcut deletion will be delayed for next reboot: " + path_to_utf8(shortcut)));
    // A delayed shortcut is reported, a delayed manifest file is not; the difference is intended
    // to stay.
    EXPECT_THAT(lines, Not(Contains(testing::HasSubstr("held.txt"))));
}

// Wine makes no links or junctions, so the system's answer for the final path of the folder
// that holds a file is made up: as if app\linkdir were a junction to a folder outside the app
// directory.
TEST_F(RemovalSequence, AFileThatResolvesOutsideTheAppDirectoryIsLeftAsItIs)
{
    scratch_folder folder;
    folder.folder("app");
    const std::filesystem::path path = folder.file("app\\linkdir\\file.txt", "precious");
    // Clearing this attribute is part of a deletion, so its survival shows that nothing was even
    // tried on the file.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    // The bounds have to be in the form the system gives, since they are compared with final
    // paths; the plain text of the folder would not match.
    const std::filesystem::path app = resolve_folder(folder.path() / "app")->path;
    // Makes a reader that ignores the handle and gives the same path each time; the path is
    // captured by value, so it outlives this call.
    const auto answer = [](const std::filesystem::path& final_path) {
        return [final_path](HANDLE) { return Result<std::filesystem::path>(final_path); };
    };
    const std::filesystem::path outside = app.parent_path() / "outside" / "file.txt";
    // "app-old" begins with the text "app", so a comparison of plain text prefixes would take it
    // for a folder inside the bounds. The match has to end at a component.
    const std::filesystem::path alike = app.parent_path() / "app-old" / "linkdir" / "file.txt";
    const std::string warning = "WARN  not removed (outside the application directory): " + path_to_utf8(path);
    const struct {
        const char* name;
        final_path_reader final_path;
        std::string logged;
    } cases[] = {
        {"outside_the_folder", answer(outside.parent_path()), warning + " resolves to " + path_to_utf8(outside)},
        {"in_a_folder_whose_name_begins_alike", answer(alike.parent_path()),
         warning + " resolves to " + path_to_utf8(alike)},
        {"final_path_unreadable", [](HANDLE) { return Result<std::filesystem::path>(system_error(ERROR_ACCESS_DENIED)); },
         "WARN  not removed (its final path cannot be read): " + path_to_utf8(path) + ": " +
             system_error_text(ERROR_ACCESS_DENIED)},
    };
    for (const auto& item : cases) {
        // A new object for each case: the folder checked last is kept for the next file, so a
        // shared one could answer from the case before.
        EXPECT_EQ(bounded_removal(removal_bounds{app, item.final_path}).remove_file_retrying(path), RemovalOutcome::Outside) << item.name;
        EXPECT_THAT(log_lines(), ElementsAre(item.logged)) << item.name;
        // Untouched: not even its read-only attribute was cleared.
        const DWORD attributes = GetFileAttributesW(path.c_str());
        EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) << item.name;
    }
    std::string content;
    std::ifstream(path, std::ios::binary) >> content;
    EXPECT_EQ(content, "precious");

    // The system's own answer lies inside: the file goes, read-only as it is.
    EXPECT_EQ(bounded_removal(removal_bounds{app}).remove_file_retrying(path), RemovalOutcome::Removed);
    // The same file with the real reader: the refusals above came from the answers alone, not from
    // something about the file or the attribute.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_THAT(log_lines(), ElementsAre());
}

// The same over a real link: the build makes S:\removal-link\app\linkdir, a directory link to
// S:\removal-link\outside beside the app directory, in the file system below Wine.
TEST_F(RemovalSequence, ALinkInTheAppDirectoryDoesNotLeadTheRemovalOutOfIt)
{
    const std::filesystem::path root = L"S:\\removal-link";
    const std::filesystem::path outside = root / "outside" / "file.txt";
    // Written anew on each run, as the folder lies outside any scratch folder and keeps what
    // earlier runs left.
    std::ofstream(outside, std::ios::binary) << "precious";
    std::ofstream(root / "app" / "own.txt", std::ios::binary) << "own";
    // Without the link leading out, this test would show nothing.
    const std::optional<resolved_folder> through_link = resolve_folder(root / "app" / "linkdir");
    ASSERT_TRUE(through_link);
    // Makes sure that the link is in place and leads to `outside`; with a plain folder there, the
    // file would be inside and rightly removed.
    ASSERT_EQ(normalize_path(through_link->path), normalize_path(resolve_folder(root / "outside")->path));

    InstallInfo info;
    info.install_dir = path_to_utf8(root / "app");
    info.registry_key = unique_name("DarvaneLinkKey");
    Manifest manifest;
    // The key itself looks harmless: no "..", no root. Only the folder it passes through leads
    // away.
    manifest.files["linkdir\\file.txt"] = {};
    manifest.files["own.txt"] = {};

    run_removal_sequence(info, manifest, root / "app", root / "data", [](std::uint64_t, std::uint64_t, std::string_view) {});

    std::string content;
    std::ifstream(outside, std::ios::binary) >> content;
    EXPECT_EQ(content, "precious");
    EXPECT_FALSE(std::filesystem::exists(root / "app" / "own.txt"));
    // The line shows both paths: the one written and the one the system resolved, which carries
    // the verbatim prefix.
    EXPECT_THAT(log_lines(), ElementsAre("WARN  not removed (outside the application directory): " +
                                         path_to_utf8(root / "app" / "linkdir" / "file.txt") + " resolves to \\\\?\\" +
                                         path_to_utf8(root / "outside" / "file.txt")));
}

// A folder over MAX_PATH characters long below `root`, made through the verbatim form that
// takes every length; its path in plain form.
std::filesystem::path long_folder(const std::filesystem::path& root)
{
    std::wstring path = root.wstring();
    std::filesystem::create_directories(root);
    // Each pass adds a separator and 60 equal letters, 61 characters, until the path is longer
    // than MAX_PATH + 20, which is 280. From 40 characters it takes four passes: 101, 162, 223,
    // 284. CreateDirectoryW makes one level at a time, so each is created on the way, and 60 stays
    // well below the limit for a single name.
    for (wchar_t part = L'a'; path.size() <= MAX_PATH + 20; ++part) {
        path += L"\\" + std::wstring(60, part);
        CreateDirectoryW((L"\\\\?\\" + path).c_str(), nullptr);
    }
    return path;
}

// The plain form of such a path may be refused for its length, which would look like a missing
// file and let a failed removal pass.
bool exists_verbatim(const std::filesystem::path& path)
{
    return GetFileAttributesW((L"\\\\?\\" + path.wstring()).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void write_verbatim(const std::filesystem::path& path)
{
    // Creates one level only, and fails without harm when it is there. A file two levels down
    // therefore needs its upper folder from an earlier call: "sub\c.txt" comes before
    // "sub\deeper\h.txt" in the table.
    CreateDirectoryW((L"\\\\?\\" + path.parent_path().wstring()).c_str(), nullptr);
    // Opened without sharing, but closed at the end of this function, so the removal that follows
    // finds the file free.
    const unique_file_handle file(CreateFileW((L"\\\\?\\" + path.wstring()).c_str(), GENERIC_WRITE, 0, nullptr,
                                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    // An assertion in a helper leaves the helper, not the test that called it; the failure is
    // recorded and the test goes on.
    ASSERT_TRUE(file.valid()) << path;
}

Manifest manifest_of(std::initializer_list<const char*> keys)
{
    Manifest manifest;
    for (const char* key : keys) manifest.files[key] = {};
    return manifest;
}

// For tests that look at files and log lines and not at progress.
void no_event(std::string_view) {}

// Keys name the same files whatever the length of the app directory: its final path read as
// the system gives it, or (where the system cannot read it, as Wine cannot past MAX_PATH) the
// folder walked down from its held handle.
TEST_F(RemovalSequence, KeysReadTheSameAfterAFolderOfAnyLength)
{
    scratch_folder root;
    const std::filesystem::path short_app = root.folder("short\\app");
    const std::filesystem::path long_app = long_folder(root.path() / "long");
    // Guards the premise: a path that stayed short would turn the "long" cases into repeats of the
    // short one.
    ASSERT_GT(long_app.native().size(), static_cast<std::size_t>(MAX_PATH));
    // What Windows answers for a folder of any length: its path on its volume, verbatim (read
    // here as its name on the volume, which this system gives for every length).
    const final_path_reader as_windows_answers = [drive = root.path().root_name()](HANDLE handle) {
        // 8192 elements of 8 bytes are 64 KiB, and the element type gives the alignment that
        // FILE_NAME_INFO needs, which a plain byte buffer would not promise.
        std::vector<std::uint64_t> buffer(8192);
        if (!GetFileInformationByHandleEx(handle, FileNameInfo, buffer.data(), buffer.size() * sizeof(std::uint64_t)))
            return Result<std::filesystem::path>(last_system_error());
        const auto* name = reinterpret_cast<const FILE_NAME_INFO*>(buffer.data());
        // The length is in bytes and the name is not terminated by a NUL, so it is divided by the
        // character size. The name starts with a backslash, so prefix, drive and name join without
        // another separator.
        return Result<std::filesystem::path>(L"\\\\?\\" + drive.wstring() +
                                             std::wstring(name->FileName, name->FileNameLength / sizeof(wchar_t)));
    };
    // The same keys run over each form of the folder. With final_path_of on the long folder the
    // result may be an error, which leads to the walk from the held handle; the last case gives
    // the long path, which leads to the comparison.
    const struct {
        const char* name;
        std::filesystem::path app;
        final_path_reader final_path;
    } cases[] = {
        {"short_folder", short_app, final_path_of},
        {"long_folder_as_this_system_reads_it", long_app, final_path_of},
        {"long_folder_written_with_a_trailing_separator", long_app.wstring() + L"\\", final_path_of},
        {"long_folder_with_its_final_path", long_app, as_windows_answers},
    };
    // Left the key, right the file it means. Windows reads "/" as a separator, skips "." and drops
    // dots and spaces at the end of a component, so "dot.\g.txt" is dot\g.txt. After a verbatim
    // prefix none of this happens by itself, so the removal has to do it for long folders.
    const std::pair<const char*, const char*> keys[] = {
        {"plain.txt", "plain.txt"},         {"sub/c.txt", "sub\\c.txt"},   {"sub\\.\\d.txt", "sub\\d.txt"},
        {"e.txt.", "e.txt"},                {"f.txt ", "f.txt"},           {"dot.\\g.txt", "dot\\g.txt"},
        {"sub\\deeper\\h.txt", "sub\\deeper\\h.txt"},
    };
    for (const auto& item : cases) {
        Manifest manifest;
        for (const auto& [key, file] : keys) {
            write_verbatim(item.app / file);
            manifest.files[key] = {};
        }
        remove_manifest_files(manifest, item.app, no_event, item.final_path);
        // Needed beside the empty log: a key read literally would name a file that does not exist,
        // which counts as gone and is silent.
        for (const auto& [key, file] : keys) EXPECT_FALSE(exists_verbatim(item.app / file)) << item.name << " " << key;
        EXPECT_THAT(log_lines(), ElementsAre()) << item.name;
    }
    // Past MAX_PATH only the verbatim form reaches it.
    std::error_code ignored;
    // The error code keeps a failed cleanup from throwing and so from failing the test.
    std::filesystem::remove_all(L"\\\\?\\" + (root.path() / "long").wstring(), ignored);
}

// Where the app directory's own final path cannot be read, what lies below it is reached only
// through plain folders: the link in S:\removal-link\app leads nowhere.
TEST_F(RemovalSequence, BelowAnAppDirectoryWhoseFinalPathCannotBeReadNoLinkIsFollowed)
{
    const std::filesystem::path root = L"S:\\removal-link";
    const std::filesystem::path outside = root / "outside" / "file.txt";
    std::ofstream(outside, std::ios::binary) << "precious";
    std::ofstream(root / "app" / "own.txt", std::ios::binary) << "own";
    // An ordinary folder on the way, to show that the walk still reaches files in subfolders and
    // refuses just the link.
    std::filesystem::create_directories(root / "app" / "plain");
    std::ofstream(root / "app" / "plain" / "inner.txt", std::ios::binary) << "inner";
    // Fails for whatever handle it is given, the app directory's included, and so forces the walk
    // down through held folders.
    const final_path_reader unreadable = [](HANDLE) {
        return Result<std::filesystem::path>(system_error(ERROR_FILENAME_EXCED_RANGE));
    };

    remove_manifest_files(manifest_of({"linkdir\\file.txt", "own.txt", "plain\\inner.txt"}), root / "app", no_event,
                          unreadable);

    std::string content;
    std::ifstream(outside, std::ios::binary) >> content;
    EXPECT_EQ(content, "precious");
    EXPECT_FALSE(std::filesystem::exists(root / "app" / "own.txt"));
    EXPECT_FALSE(std::filesystem::exists(root / "app" / "plain" / "inner.txt"));
    // No "resolves to" here: in this mode the removal does not learn where the link leads, it only
    // sees that the component is not a plain folder.
    EXPECT_THAT(log_lines(), ElementsAre("WARN  not removed (a link on its way cannot be checked): " +
                                         path_to_utf8(root / "app" / "linkdir\\file.txt")));
    // The folder is not a scratch one and outlives the test, so what was added to it is taken out
    // again. It is empty by now, since inner.txt was removed.
    std::filesystem::remove(root / "app" / "plain");
}

// An app directory that is there but cannot be opened (here another program holds it without
// sharing it) is not taken as empty: every file is named.
TEST_F(RemovalSequence, AnAppDirectoryThatCannotBeOpenedNamesEveryFile)
{
    scratch_folder folder;
    const std::filesystem::path app = folder.folder("app");
    folder.file("app\\a.txt");
    folder.file("app\\sub\\b.txt");
    // Share mode 0 refuses any second opening that asks for access to the folder's contents or its
    // deletion. The backup flag is what lets CreateFileW open a directory at all.
    const unique_file_handle exclusive(CreateFileW(app.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    ASSERT_TRUE(exclusive.valid());

    remove_manifest_files(manifest_of({"a.txt", "sub\\b.txt"}), app, no_event);

    EXPECT_TRUE(std::filesystem::exists(app / "a.txt"));
    EXPECT_TRUE(std::filesystem::exists(app / "sub" / "b.txt"));
    const std::string reason = ": " + system_error_text(ERROR_SHARING_VIOLATION);
    // Both keys are listed with the same reason: one failure to open the folder must not shorten
    // the list of what was left behind.
    EXPECT_THAT(log_lines(),
                ElementsAre("WARN  not removed (the application directory cannot be opened): " +
                                path_to_utf8(app / "a.txt") + reason,
                            "WARN  not removed (the application directory cannot be opened): " +
                                path_to_utf8(app / "sub\\b.txt") + reason));
}

// What is removed as a file is removed only when it is one: a folder at a shortcut's or a
// state file's path, or named by a manifest key, stays (the folder removal deals with folders).
TEST_F(RemovalSequence, AFolderWhereAFileIsMeantStays)
{
    scratch_folder folder;
    const std::filesystem::path app = folder.folder("app");
    const std::filesystem::path empty = folder.folder("app\\empty");
    const std::filesystem::path read_only = folder.folder("app\\read-only");
    // Read-only as well, to show that a folder is recognised before the step that clears the
    // attribute and tries again.
    SetFileAttributesW(read_only.c_str(), FILE_ATTRIBUTE_READONLY);

    EXPECT_EQ(remove_file_retrying(empty), RemovalOutcome::NotAFile);
    EXPECT_EQ(remove_file_retrying(read_only), RemovalOutcome::NotAFile);
    EXPECT_EQ(bounded_removal(removal_bounds{resolve_folder(app)->path}).remove_file_retrying(empty),
              RemovalOutcome::NotAFile);
    remove_manifest_files(manifest_of({"empty", "read-only"}), app, no_event);
    // One read covers all four calls above: neither the plain function, nor the bounded one, nor
    // the manifest loop reports a folder.
    EXPECT_THAT(log_lines(), ElementsAre());

    InstallInfo info;
    info.shortcuts.push_back({path_to_utf8(app), "empty", "app.exe", "", ""});
    // The shortcut named "empty" is looked for as "empty.lnk", so the folder gets that name.
    // Unlike a manifest file, it is reported.
    std::filesystem::create_directories(app / "empty.lnk");
    remove_shortcuts(info);
    EXPECT_THAT(log_lines(), ElementsAre("WARN  shortcut not removed (a folder, not a file): " +
                                         path_to_utf8(app / "empty.lnk")));
    std::filesystem::create_directories(app / "version.json");
    remove_state_files(app);

    for (const char* name : {"empty", "read-only", "empty.lnk", "version.json"})
        EXPECT_TRUE(std::filesystem::is_directory(app / name)) << name;
}

// What a restart will do (PendingFileRenameOperations): pairs of names, the one to move or
// delete, then where to (empty for a deletion).
const wchar_t* const session_manager = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";

// Gives the names in their stored order, empty ones included; when the value does not exist, which
// is usual, or cannot be read, the list is empty.
std::vector<std::wstring> pending_operations()
{
    std::vector<std::wstring> names;
    DWORD size = 0;
    // The first call asks only for the size in bytes, the second fetches the data into a buffer of
    // that size.
    if (RegGetValueW(HKEY_LOCAL_MACHINE, session_manager, L"PendingFileRenameOperations", RRF_RT_REG_MULTI_SZ, nullptr,
                     nullptr, &size) != ERROR_SUCCESS)
        return names;
    std::wstring data(size / sizeof(wchar_t) + 2, L'\0');
    if (RegGetValueW(HKEY_LOCAL_MACHINE, session_manager, L"PendingFileRenameOperations", RRF_RT_REG_MULTI_SZ, nullptr,
                     data.data(), &size) != ERROR_SUCCESS)
        return names;
    // An empty name marks a deletion, so reading cannot stop at the first one as is usual for such
    // lists; it goes by size. For the characters "A", NUL, NUL, NUL it gives "A" at 0 and an empty
    // name at 2, then stops at 3, where the last NUL closes the list.
    for (std::size_t at = 0; at + 1 < size / sizeof(wchar_t);) {
        names.emplace_back(data.c_str() + at);
        at += names.back().size() + 1;
    }
    return names;
}

std::vector<std::wstring> pending_deletions()
{
    const std::vector<std::wstring> operations = pending_operations();
    std::vector<std::wstring> deleted;
    // Steps in pairs, source then target; a source left without a target at the end is not looked
    // at.
    for (std::size_t at = 0; at + 1 < operations.size(); at += 2)
        if (operations[at + 1].empty()) deleted.push_back(operations[at]);
    return deleted;
}

// Takes every deletion of `name` out of what the restart will do.
void forget_pending_deletion(const std::wstring& name)
{
    const std::vector<std::wstring> operations = pending_operations();
    std::wstring kept;
    for (std::size_t at = 0; at + 1 < operations.size(); at += 2) {
        // Drops the pair only when it is a deletion of exactly this name. Renames and other
        // programs' entries are written back as they were, because the list belongs to the whole
        // system.
        if (operations[at] == name && operations[at + 1].empty()) continue;
        kept += operations[at] + L'\0' + operations[at + 1] + L'\0';
    }
    // The further NUL that ends a REG_MULTI_SZ list; the size written below counts it.
    kept += L'\0';
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, session_manager, L"PendingFileRenameOperations", REG_MULTI_SZ, kept.data(),
                    static_cast<DWORD>(kept.size() * sizeof(wchar_t)));
}

// A file that cannot be deleted now is scheduled for the next restart only when the folder
// that holds it, checked again after the attempts, lies inside the app directory; then the
// path scheduled is the one checked.
TEST_F(RemovalSequence, AHeldFileThatResolvesOutsideTheAppDirectoryIsNotScheduledEither)
{
    scratch_folder folder;
    folder.folder("app");
    const std::filesystem::path path = folder.file("app\\linkdir\\held.txt");
    const unique_file_handle held = hold_open(path);
    ASSERT_TRUE(held.valid());
    const std::filesystem::path app = resolve_folder(folder.path() / "app")->path;
    const std::filesystem::path outside = app.parent_path() / "outside" / "held.txt";
    // The folder written otherwise than the text of `path`, as the system may answer.
    std::wstring upper = (app / "linkdir").wstring();
    // Upper case makes the checked path differ from the text of `path`, so the list can show which
    // of the two was scheduled.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](wchar_t c) { return static_cast<wchar_t>(towupper(c)); });
    const std::filesystem::path inside = upper;
    const std::wstring checked = L"\\??\\" + (inside / "held.txt").wstring().substr(4);
    // Neither of these may ever be scheduled: the file outside, and the path as the caller wrote
    // it, which was not the one checked.
    const std::wstring unchecked[] = {L"\\??\\" + outside.wstring().substr(4), L"\\??\\" + path.wstring()};
    // Process ids, and so these names, come back in later runs: none is left from one.
    const auto forget_all = [&] {
        forget_pending_deletion(checked);
        for (const std::wstring& name : unchecked) forget_pending_deletion(name);
    };
    // Also done before the cases, since a run that was broken off may have left its entries.
    forget_all();
    const struct {
        const char* name;
        std::filesystem::path answer_before_scheduling;
        RemovalOutcome outcome;
        std::vector<std::string> logged;
    } cases[] = {
        {"outside_by_then", outside.parent_path(), RemovalOutcome::Outside,
         {"WARN  not removed (outside the application directory): " + path_to_utf8(path) + " resolves to " +
          path_to_utf8(outside)}},
        {"still_inside", inside, RemovalOutcome::DelayedUntilReboot, {}},
    };
    for (const auto& item : cases) {
        int reads = 0;
        const final_path_reader answers = [&](HANDLE) {
            // The first answer lies inside, so the attempts begin; the second is the one asked for
            // after they have failed. This plays a folder that is exchanged during those 5
            // seconds.
            return Result<std::filesystem::path>(++reads == 1 ? app / "linkdir" : item.answer_before_scheduling);
        };
        EXPECT_EQ(bounded_removal(removal_bounds{app, answers}).remove_file_retrying(path), item.outcome) << item.name;
        // Exactly two reads: one before the attempts and one before the scheduling, none for each
        // attempt.
        EXPECT_EQ(reads, 2) << item.name;
        EXPECT_THAT(log_lines(), ElementsAreArray(item.logged)) << item.name;
        const std::vector<std::wstring> pending = pending_deletions();
        // Counted and not merely searched for, so that a file scheduled twice would fail too.
        EXPECT_EQ(std::count(pending.begin(), pending.end(), checked), item.outcome == RemovalOutcome::Outside ? 0 : 1)
            << item.name;
        for (const std::wstring& name : unchecked) EXPECT_THAT(pending, Not(Contains(name))) << item.name;
    }
    forget_all();
}

TEST(RemoveFileRetrying, TellsWhatBecameOfTheFile)
{
    scratch_folder folder;
    EXPECT_EQ(remove_file_retrying(folder.path() / "never-there.txt"), RemovalOutcome::Gone);
    // A missing folder counts like a missing file: nothing is there to delete, and it is no error.
    EXPECT_EQ(remove_file_retrying(folder.path() / "no-folder" / "x.txt"), RemovalOutcome::Gone);
    EXPECT_EQ(remove_file_retrying(folder.file("plain.txt")), RemovalOutcome::Removed);
    const std::filesystem::path read_only = folder.file("read-only.txt");
    SetFileAttributesW(read_only.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(remove_file_retrying(read_only), RemovalOutcome::Removed);
    EXPECT_FALSE(std::filesystem::exists(read_only));
}

// An unset variable gives length 0 and so an empty path.
std::filesystem::path environment_path(const wchar_t* name)
{
    wchar_t value[MAX_PATH + 1];
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH + 1);
    return std::filesystem::path(std::wstring(value, length));
}

std::filesystem::path known_folder_path(const KNOWNFOLDERID& id)
{
    wchar_t* path = nullptr;
    SHGetKnownFolderPath(id, 0, nullptr, &path);
    std::filesystem::path folder = path == nullptr ? std::filesystem::path() : std::filesystem::path(path);
    // The memory belongs to the caller even when the call fails, and freeing a null pointer does
    // nothing; the path was copied before.
    CoTaskMemFree(path);
    return folder;
}

TEST(IsSafeAppDir, RefusesTheSystemsAndTheUsersFoldersAndTheirAncestors)
{
    scratch_folder folder;
    const std::filesystem::path app = folder.folder("Vendor\\App");
    const std::filesystem::path documents = known_folder_path(FOLDERID_Documents);
    ASSERT_FALSE(documents.empty());
    // Has to exist, because a missing folder is refused in any case. It shows that Documents is
    // refused but a folder inside it is not, while the Windows folder is refused with everything
    // below it.
    std::filesystem::create_directories(documents / "SomeApp");
    const struct {
        const char* name;
        std::filesystem::path path;
        bool safe;
    } cases[] = {
        {"app_folder", app, true},
        {"its_vendor_folder", app.parent_path(), true},
        {"folder_in_documents", documents / "SomeApp", true},
        {"missing", folder.path() / "missing", false},
        {"with_parent_component", app / ".." / "App", false},
        {"drive_root", L"C:\\", false},
        {"user_profile", environment_path(L"USERPROFILE"), false},
        {"users_folder", environment_path(L"USERPROFILE").parent_path(), false},
        {"temporary_folder", environment_path(L"TEMP"), false},
        {"program_files", environment_path(L"PROGRAMFILES"), false},
        {"windows_folder", environment_path(L"SYSTEMROOT"), false},
        {"inside_windows_folder", environment_path(L"SYSTEMROOT") / "system32", false},
        {"desktop", known_folder_path(FOLDERID_Desktop), false},
        {"documents", documents, false},
        {"downloads", known_folder_path(FOLDERID_Downloads), false},
        {"pictures", known_folder_path(FOLDERID_Pictures), false},
        {"music", known_folder_path(FOLDERID_Music), false},
        {"videos", known_folder_path(FOLDERID_Videos), false},
        {"public_folder", environment_path(L"PUBLIC"), false},
        {"program_data", environment_path(L"PROGRAMDATA"), false},
    };
    for (const auto& item : cases) EXPECT_EQ(is_safe_app_dir(item.path), item.safe) << item.name << " " << item.path;
    // Takes away an empty folder only, so nothing that was already in it can be lost.
    std::filesystem::remove(documents / "SomeApp");
}

// The same folder written in each way Windows reads as that folder.
std::vector<std::pair<std::string, std::wstring>> spellings(const std::filesystem::path& folder)
{
    const std::wstring text = folder.wstring();
    std::wstring forward = text;
    std::replace(forward.begin(), forward.end(), L'\\', L'/');
    std::wstring upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](wchar_t c) { return static_cast<wchar_t>(towupper(c)); });
    std::vector<std::pair<std::string, std::wstring>> written{
        {"trailing_dot", text + L"."},
        {"trailing_space", text + L" "},
        {"trailing_dots_and_spaces", text + L". ."},
        {"verbatim_prefix", L"\\\\?\\" + text},
        {"device_prefix", L"\\\\.\\" + text},
        {"forward_slashes", forward},
        {"upper_case", upper},
        {"current_folder_part", text + L"\\."},
        {"trailing_separator", text + L"\\"},
    };
    wchar_t short_name[MAX_PATH] = {};
    // The short name is added only where the volume has one and it differs; the list then holds
    // ten spellings, else nine.
    if (GetShortPathNameW(text.c_str(), short_name, MAX_PATH) != 0 && text != short_name)
        written.push_back({"short_name", short_name});
    return written;
}

TEST(IsSafeAppDir, EveryWayOfWritingAFolderGivesTheSameAnswer)
{
    scratch_folder folder;
    const std::filesystem::path app = folder.folder("Vendor\\App");
    const struct {
        const char* name;
        std::filesystem::path path;
        bool safe;
    } folders[] = {
        {"app_folder", app, true},
        {"user_profile", environment_path(L"USERPROFILE"), false},
        {"windows_folder", environment_path(L"SYSTEMROOT"), false},
        {"inside_windows_folder", environment_path(L"SYSTEMROOT") / "system32", false},
        {"program_files", environment_path(L"PROGRAMFILES"), false},
        {"documents", known_folder_path(FOLDERID_Documents), false},
    };
    for (const auto& item : folders) {
        // An empty path is refused anyway, so a folder that could not be found would make the
        // "false" cases pass without testing them.
        ASSERT_FALSE(item.path.empty()) << item.name;
        for (const auto& [how, text] : spellings(item.path)) {
            EXPECT_EQ(is_safe_app_dir(text), item.safe) << item.name << " " << how << " " << from_wide(text);
        }
    }
}

// The files are compared with the folder as the system resolves it, not with the text the app
// directory was written as.
TEST_F(RemovalSequence, EveryWayOfWritingTheAppDirectoryRemovesItsFiles)
{
    for (std::size_t kind = 0;; ++kind) {
        // Made anew for each spelling, since a run takes the installation apart. The spellings are
        // built from the new folder, and the loop ends once `kind` has passed the last of them.
        fixture_installation installation;
        const std::vector<std::pair<std::string, std::wstring>> written = spellings(installation.app);
        if (kind == written.size()) break;
        const auto& [how, text] = written[kind];
        installation.run(text);

        for (const char* key : {"a.txt", "bin\\b.dll", "bin\\read-only.dll"})
            EXPECT_FALSE(std::filesystem::exists(installation.app / key)) << how << " " << key;
        // The two keys that lead out still give their warnings, but those lack "resolves to". The
        // words would appear only if a file in the folder were found outside it, as when the
        // written text were used for the comparison.
        EXPECT_THAT(log_lines(), Not(Contains(testing::HasSubstr("resolves to")))) << how;
    }
}

TEST(SafeAppDir, GivesTheFolderAsTheSystemResolvedIt)
{
    scratch_folder folder;
    const std::filesystem::path app = folder.folder("Vendor\\App");
    const std::optional<resolved_folder> plain = safe_app_dir(app);
    ASSERT_TRUE(plain);
    // The verbatim form is taken literally by later calls, so the path returned cannot be read as
    // some other folder.
    EXPECT_TRUE(path_to_utf8(plain->path).starts_with("\\\\?\\")) << plain->path;
    for (const auto& [how, text] : spellings(app)) {
        const std::optional<resolved_folder> written = safe_app_dir(text);
        ASSERT_TRUE(written) << how;
        // The identity tells that it is the same folder on disk; the paths are compared only after
        // normalizing.
        EXPECT_EQ(written->identity, plain->identity) << how;
        EXPECT_EQ(normalize_path(written->path), normalize_path(plain->path)) << how;
    }
    // The same name with a trailing dot is another folder when written as a verbatim path: no
    // such folder exists, and nothing is answered for it.
    EXPECT_FALSE(safe_app_dir(L"\\\\?\\" + app.wstring() + L"."));
}

TEST_F(RemovalSequence, CreatedDirectoriesGoDeepestFirstAndOnlyInAndAroundTheAppDirectory)
{
    scratch_folder folder;
    InstallInfo info;
    info.install_dir = path_to_utf8(folder.folder("Vendor\\App"));
    const std::filesystem::path inside = folder.folder("Vendor\\App\\data");
    const std::filesystem::path other = folder.folder("Other");
    // Keeps Vendor from becoming empty once App is gone, so the parent is tried and left.
    folder.file("Vendor\\readme.txt");
    info.created_dirs = {path_to_utf8(folder.path() / "Vendor"),
                         info.install_dir,
                         path_to_utf8(inside),
                         path_to_utf8(other),
                         path_to_utf8(environment_path(L"USERPROFILE")),
                         "C:\\",
                         path_to_utf8(inside) + "\\..\\..\\App"};

    remove_created_dirs(info);

    EXPECT_FALSE(std::filesystem::exists(inside));
    EXPECT_FALSE(std::filesystem::exists(utf8_to_path(info.install_dir)));
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_TRUE(std::filesystem::exists(environment_path(L"USERPROFILE")));
    // Only the non-empty parent is reported; unrelated, protected and already removed folders are
    // passed over in silence.
    EXPECT_THAT(log_lines(), ElementsAre("INFO  kept " + path_to_utf8(folder.path() / "Vendor") + " (" +
                                         system_error_text(ERROR_DIR_NOT_EMPTY) + ")"));
}

TEST(DeleteUninstallKey, DeletesOnlyTheKeyItNames)
{
    const std::string own = unique_name("DarvaneOwn");
    const std::string other = unique_name("DarvaneOther");
    const test_registry_key own_key(uninstall_keys + own);
    const test_registry_key other_key(uninstall_keys + other);
    write_string_value(own_key.path(), "DisplayName", "Own");
    write_string_value(other_key.path(), "DisplayName", "Other");

    // The empty name would mean the whole list of programs, and those with a backslash reach
    // another key. The last starts with a NUL, which a C string would cut down to the empty name;
    // it is built with an explicit length, since a plain literal would lose the NUL.
    for (const std::string& refused :
         {std::string(), other + "\\", std::string("..\\") + other, std::string("\0", 1) + other}) {
        delete_uninstall_key(refused, false);
        // Checked after each name, so that the failing one is reported.
        EXPECT_TRUE(key_exists(other_key.path())) << refused;
    }
    delete_uninstall_key(own, false);
    EXPECT_FALSE(key_exists(own_key.path()));
    EXPECT_TRUE(key_exists(other_key.path()));
}

TEST(ProductIdOrName, PrefersTheIdentifier)
{
    InstallInfo info;
    info.product = "My App";
    EXPECT_EQ(product_id_or_name(info), "My App");
    info.product_id = "my.app";
    EXPECT_EQ(product_id_or_name(info), "my.app");
}

TEST_F(RemovalSequence, ProgressSinksLogOrLabelTheEvents)
{
    log_progress(2, 5, "bin\\b.dll");
    EXPECT_THAT(log_lines(), ElementsAre("INFO  [2/5] bin\\b.dll"));

    std::vector<progress_event> shown;
    // The wrapper turns step names into labels for the window and passes the counts on unchanged;
    // a name that is no step is taken for a file and gets "Removing " in front.
    const ProgressSink window = progress_label([&](std::uint64_t done, std::uint64_t total, std::string_view label) {
        shown.push_back({done, total, std::string(label)});
    });
    window(1, 4, "bin\\b.dll");
    window(2, 4, "shortcuts");
    window(3, 4, "state");
    window(4, 4, "registry");
    EXPECT_THAT(shown,
                ElementsAre(progress_event{1, 4, "Removing bin\\b.dll"}, progress_event{2, 4, "Removing shortcuts"},
                            progress_event{3, 4, "Removing state files"}, progress_event{4, 4, "Finalizing..."}));
}

}  // namespace
}  // namespace darvane
