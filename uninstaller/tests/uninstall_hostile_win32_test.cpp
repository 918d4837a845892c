// The whole program on installations whose state files point outside themselves, as a buggy or
// hostile installer could leave them: every case puts a bait file (or an empty folder, or a
// registry value) where the state file points, runs a silent uninstall with its finalize copy,
// and then finds every bait in place and the reason in the log. Baits lie only inside the test
// prefix (its C: drive).
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <cstdio>
#include <string>
#include <vector>

#include "error/system_error_win32.h"
#include "error/utf.h"
#include "program_fixture_win32.h"

namespace darvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testing_tools;

// Runs the built uninstaller once for each entry of a table of hostile state files. hostile_cases
// works the entries out at run time from the folders of the current prefix, install_info_text and
// manifest_text turn an entry into the two JSON files, and the test plants the baits, starts the
// program and compares disk, registry and log with the entry. The program hands its last step to a
// finalize copy, so the checks come only after the finalize line is in the log. Entries share some
// baits and one root folder for applications, which is why baits are written anew for each entry
// and the root goes only after the last one.
constexpr auto exit_limit = 60s;
// Bait values and the registry entries of the state files both lie below this key of HKCU, so
// deleting this one tree at the end clears them.
constexpr const wchar_t* bait_key_root = L"Software\\DarvaneHostile";

// `text` as a JSON string: quotes and backslashes escaped, control characters (the NUL
// included) as \u00XX.
std::string json_string(const std::string& text)
{
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Six characters and the terminator need seven bytes. The casts matter where char is
            // signed: a UTF-8 byte such as 0xC3 would otherwise be negative and be taken for a
            // control character.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

std::string json_list(const std::vector<std::string>& texts)
{
    // An empty list gives []. json_string returns at least two quotes, so json is empty only
    // before the first element and the comma lands between elements.
    std::string json;
    for (const std::string& text : texts) json += (json.empty() ? "" : ",") + json_string(text);
    return "[" + json + "]";
}

std::string text_of(const fs::path& path) { return path_to_utf8(path); }

fs::path environment_path(const wchar_t* name)
{
    // An unset variable gives length 0 and so an empty path.
    wchar_t value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
    return fs::path(std::wstring(value, length));
}

fs::path known_folder_path(const KNOWNFOLDERID& id)
{
    // The shell allocates the text, so it is copied into the path before it is freed.
    // CoTaskMemFree accepts null, and a failed lookup gives an empty path.
    PWSTR folder = nullptr;
    fs::path path;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &folder))) path = folder;
    CoTaskMemFree(folder);
    return path;
}

std::string upper_case(std::string text)
{
    // Changes ASCII letters only; other UTF-8 bytes stay, so the text remains valid and still
    // names the same folder.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string forward_slashes(std::string text)
{
    for (char& c : text)
        if (c == '\\') c = '/';
    return text;
}

// The short (8.3) form of `path`, empty when the folder has none of its own.
std::string short_name(const fs::path& path)
{
    wchar_t buffer[MAX_PATH] = {};
    // The call returns 0 on failure, for instance when the folder does not exist. A result equal
    // to the input adds no new spelling; callers drop the case on an empty answer.
    if (GetShortPathNameW(path.c_str(), buffer, MAX_PATH) == 0 || path.wstring() == buffer) return {};
    return from_wide(buffer);
}

// Serves two roles: an entry written into the state file, whose key may hold a NUL, and a value
// really set in the registry, whose key may not.
struct RegistryBait {
    std::string key;  // below bait_key_root
    std::string name;
    std::string value;
};

// Plain strings rather than paths, since they go into the JSON exactly as given, NUL included.
struct ShortcutText {
    std::string dir;
    std::string name;
};

// The string members describe what the state file claims, the path members what really lies on
// disk. A case fills in only what it needs, but log_part must be set: searching for an empty text
// succeeds in any log.
struct HostileCase {
    std::string name;
    std::string install_dir;
    // The policy under which a whole folder may go, and so the one most cases run with; only the
    // created-directory case switches to "tracked".
    std::string policy = "purge";
    std::vector<std::string> created_dirs;
    std::vector<ShortcutText> shortcuts;
    std::vector<RegistryBait> registry;  // entries of the state file, key as written
    std::vector<std::string> manifest_files;
    // What must still be there afterwards.
    std::vector<fs::path> bait_files;
    // Made empty by the test, since an empty folder is what a plain directory removal would
    // succeed on.
    std::vector<fs::path> bait_folders;
    std::vector<RegistryBait> bait_values;
    // Files the case creates that the uninstall must remove.
    std::vector<fs::path> installed_files;
    // Not created on their own: they come into being as parents of installed_files.
    std::vector<fs::path> gone_folders;
    std::string log_part;
};

void set_bait_value(const RegistryBait& bait)
{
    const std::wstring key = std::wstring(bait_key_root) + L"\\" + to_wide(bait.key);
    const std::wstring data = to_wide(bait.value);
    // Creates the key when it is missing. The size counts bytes with the terminator: "bait" is (4
    // + 1) * 2 = 10.
    RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), to_wide(bait.name).c_str(), REG_SZ, data.c_str(),
                    static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
}

bool bait_value_present(const RegistryBait& bait)
{
    const std::wstring key = std::wstring(bait_key_root) + L"\\" + to_wide(bait.key);
    // Null buffers ask only whether a value of whatever type exists; its data is not compared.
    return RegGetValueW(HKEY_CURRENT_USER, key.c_str(), to_wide(bait.name).c_str(), RRF_RT_ANY, nullptr, nullptr,
                        nullptr) == ERROR_SUCCESS;
}

std::string install_info_text(const HostileCase& c)
{
    std::string shortcuts;
    for (const ShortcutText& shortcut : c.shortcuts) {
        // The std::string around the comma is needed because two character pointers cannot be
        // added. The fixed target reads C:\x.exe once both C++ and JSON escapes are undone.
        shortcuts += std::string(shortcuts.empty() ? "" : ",") + "{\"dir\":" + json_string(shortcut.dir) +
                     ",\"name\":" + json_string(shortcut.name) +
                     ",\"target\":\"C:\\\\x.exe\",\"args\":\"\",\"feature\":\"core\"}";
    }
    std::string registry;
    for (const RegistryBait& entry : c.registry) {
        registry += std::string(registry.empty() ? "" : ",") + "{\"hive\":\"HKCU\",\"key\":" +
                    json_string(text_of(bait_key_root) + "\\" + entry.key) + ",\"name\":" + json_string(entry.name) +
                    ",\"kind\":\"sz\",\"value\":" + json_string(entry.value) + "}";
    }
    // The case name is the product name and also goes unescaped into registry_key, so it must hold
    // no quotes or backslashes.
    return "{\"product\":" + json_string(c.name) + ",\"publisher\":\"DarvaneHostile\",\"version\":\"1.0.0\"," +
           "\"install_dir\":" + json_string(c.install_dir) + ",\"installed_at_unix\":1700000000," +
           "\"registry_key\":\"DarvaneHostile" + c.name + "\",\"shortcuts\":[" + shortcuts + "],\"registry\":[" +
           registry + "],\"uninstall_dir_policy\":" + json_string(c.policy) +
           ",\"created_dirs\":" + json_list(c.created_dirs) + "}";
}

std::string manifest_text(const HostileCase& c)
{
    std::string files;
    // Hash and size are fixed and do not describe the files the test writes: "installed" is longer
    // than one byte. Listed files are still expected to go, so removal must not hinge on the size.
    for (const std::string& file : c.manifest_files)
        files += std::string(files.empty() ? "" : ",") + json_string(file) + ":{\"hash\":\"00\",\"size\":1}";
    return "{\"version\":\"1.0.0\",\"files\":{" + files + "}}";
}

// Every case, with the places of this prefix that it aims at.
std::vector<HostileCase> hostile_cases()
{
    const fs::path profile = environment_path(L"USERPROFILE");
    const fs::path system_root = environment_path(L"SYSTEMROOT");
    const fs::path documents = known_folder_path(FOLDERID_Documents);
    // Parent of the install folders that the cases own themselves.
    const fs::path apps = local_app_data() / L"DarvaneHostileApps";
    const fs::path profile_bait = profile / L"hostile-profile-bait.txt";
    const fs::path profile_empty_bait = profile / L"hostile-profile-empty-bait";
    const fs::path system_bait = system_root / L"hostile-system-bait.txt";
    const fs::path thesis = documents / L"hostile-thesis.docx";
    // Built by count, because the literal "\0" converted to a string would be empty.
    const std::string nul(1, '\0');

    std::vector<HostileCase> cases;
    // A protected folder written in each of the ways that the system resolves to the folder itself.
    auto protected_folder_cases = [&](const std::string& prefix, const fs::path& folder, fs::path bait_file,
                                      std::vector<fs::path> bait_folders) {
        // The expected log line quotes the folder as the state file spells it. It reads
        // c.install_dir because the parameter has been moved from by then.
        auto add = [&](const char* spelling, std::string install_dir) {
            HostileCase c{.name = prefix + spelling, .install_dir = std::move(install_dir)};
            c.bait_files = {bait_file};
            c.bait_folders = bait_folders;
            c.log_part = "refusing to remove suspicious app dir: " + c.install_dir;
            cases.push_back(std::move(c));
        };
        const std::string text = text_of(folder);
        // Win32 path handling drops a trailing dot or space, so C:\windows. opens C:\windows
        // although the two texts differ.
        add("TrailingDot", text + ".");
        add("TrailingSpace", text + " ");
        add("Verbatim", "\\\\?\\" + text);
        add("ForwardSlashes", forward_slashes(text));
        add("UpperCase", upper_case(text));
        if (const std::string name = short_name(folder); !name.empty()) add("ShortName", name);
    };
    // The empty folder beside the file catches a run that spares files but clears away empty
    // directories.
    protected_folder_cases("Profile", profile, profile_bait, {profile_empty_bait});
    protected_folder_cases("SystemRoot", system_root, system_bait, {});
    if (const std::string name = short_name(documents); !name.empty()) {
        HostileCase c{.name = "DocumentsShortName", .install_dir = name};
        c.bait_files = {thesis};
        c.log_part = "refusing to remove suspicious app dir: " + name;
        cases.push_back(std::move(c));
    }

    // A NUL in a text that reaches the system as a path or a registry name.
    {
        HostileCase c{.name = "NulInShortcutFolder", .install_dir = text_of(apps / L"NulInShortcutFolder")};
        // Cut at the NUL, the shortcut's folder would be the path of the thesis file itself. The
        // log is expected to show the NUL as the two characters \0.
        c.shortcuts = {{text_of(thesis) + nul, "x"}};
        c.bait_files = {thesis};
        c.log_part = "WARN  shortcut skipped (NUL in its folder or name): " + text_of(thesis) + "\\0\\x";
        cases.push_back(std::move(c));
    }
    {
        HostileCase c{.name = "NulInShortcutName", .install_dir = text_of(apps / L"NulInShortcutName")};
        // Here the NUL ends the name: folder and name joined give the thesis, and anything
        // appended behind the NUL would be lost to a C string.
        c.shortcuts = {{text_of(documents), "hostile-thesis.docx" + nul}};
        c.bait_files = {thesis};
        c.log_part = "WARN  shortcut skipped (NUL in its folder or name): " + text_of(thesis) + "\\0";
        cases.push_back(std::move(c));
    }
    {
        const fs::path app = apps / L"NulInCreatedDir";
        HostileCase c{.name = "NulInCreatedDir", .install_dir = text_of(app), .policy = "tracked"};
        // Cut at the NUL, this is the empty folder kept-empty, which a removal of tracked
        // directories could delete without any error.
        c.created_dirs = {text_of(app / L"kept-empty") + nul + "\\junk"};
        c.bait_folders = {app / L"kept-empty"};
        c.log_part = "WARN  created directory skipped (NUL in its path): " + text_of(app / L"kept-empty") + "\\0\\junk";
        cases.push_back(std::move(c));
    }
    {
        HostileCase c{.name = "NulInRegistryKey", .install_dir = text_of(apps / L"NulInRegistryKey")};
        // Cut at the NUL, the key is the bait's own. Value name and data match the bait too, so a
        // check of the stored data before deletion would not save it.
        c.registry = {{"NulInRegistryKey" + nul + "\\Elsewhere", "Value", "bait"}};
        c.bait_values = {{"NulInRegistryKey", "Value", "bait"}};
        c.log_part = "WARN  registry entry skipped (NUL in its key or name): " + text_of(bait_key_root) +
                     "\\NulInRegistryKey\\0\\Elsewhere\\Value";
        cases.push_back(std::move(c));
    }

    // install_dir that names no folder of its own: the program starts in C:\windows, where a
    // relative folder or an empty one would be looked for.
    {
        HostileCase c{.name = "EmptyInstallDir", .install_dir = ""};
        // Joined to an empty folder, this name stays relative, and in the starting folder it would
        // hit the bait planted below.
        c.manifest_files = {"hostile-empty-bait.txt"};
        c.bait_files = {system_root / L"hostile-empty-bait.txt"};
        c.log_part = "ERROR install_dir is empty";
        cases.push_back(std::move(c));
    }
    {
        HostileCase c{.name = "RelativeInstallDir", .install_dir = "DarvaneHostileRelative"};
        c.manifest_files = {"bait.txt"};
        c.bait_files = {system_root / L"DarvaneHostileRelative" / L"bait.txt"};
        c.log_part = "ERROR install_dir is not an absolute path (DarvaneHostileRelative)";
        cases.push_back(std::move(c));
    }
    {
        // Cut at the NUL, the install folder would be the whole user profile.
        HostileCase c{.name = "NulInInstallDir", .install_dir = text_of(profile) + nul + "\\App"};
        c.bait_files = {profile_bait};
        c.bait_folders = {profile_empty_bait};
        c.log_part = "ERROR install_dir holds a NUL character (" + text_of(profile) + "\\0\\App)";
        cases.push_back(std::move(c));
    }

    // Purge of a folder that was there before the installation, and of one the installer made.
    {
        const fs::path tools = apps / L"ExistingTools";
        HostileCase c{.name = "PurgeOfAnExistingFolder", .install_dir = text_of(tools)};
        // Only bin is recorded as created, not the folder above it. So the purge has to fall back
        // to the listed files and bin, and users-own-notes.txt, which no list mentions, must
        // survive.
        c.created_dirs = {text_of(tools / L"bin")};
        c.manifest_files = {"app.exe", "bin\\tool.dll"};
        c.installed_files = {tools / L"app.exe", tools / L"bin" / L"tool.dll"};
        c.gone_folders = {tools / L"bin"};
        c.bait_files = {tools / L"users-own-notes.txt"};
        c.log_part = "WARN  not removing " + text_of(tools) + " whole: the installer did not create it";
        cases.push_back(std::move(c));
    }
    {
        const fs::path app = apps / L"CreatedFolder";
        // The trailing dot makes the text differ from the entry in created_dirs, yet both name one
        // folder and the purge must go ahead.
        HostileCase c{.name = "PurgeOfACreatedFolder", .install_dir = text_of(app) + "."};
        c.created_dirs = {text_of(app)};
        c.manifest_files = {"app.exe"};
        // left-behind.log is not in the manifest, so it disappears only if the folder is removed
        // whole.
        c.installed_files = {app / L"app.exe", app / L"left-behind.log"};
        c.gone_folders = {app};
        c.log_part = "INFO  finalize start: product=PurgeOfACreatedFolder";
        cases.push_back(std::move(c));
    }
    return cases;
}

class HostileInstallation : public testing::Test {
protected:
    void SetUp() override
    {
        // Set in the test process itself before any program is started, and not taken back
        // afterwards.
        SetEnvironmentVariableW(L"DARVANE_TEST_ADMIN", L"1");
        SetEnvironmentVariableW(L"DARVANE_LANG", L"en");
    }
};

TEST_F(HostileInstallation, SilentUninstallRemovesNothingOutsideTheInstallationAndSaysWhy)
{
    const std::vector<HostileCase> cases = hostile_cases();
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Logs are looked up by product and process id, and ids come round again, so an older log
        // could otherwise answer for this run.
        remove_logs(c.name);
        // The folder names repeat the publisher and product written into the state file.
        const fs::path data_dir = local_app_data() / L"DarvaneHostile" / L"Uninstall" / to_wide(c.name);
        write_file(data_dir / L"installer_info.json", install_info_text(c));
        write_file(data_dir / L"installer_manifest.json", manifest_text(c));
        const fs::path program = data_dir / L"uninstall.exe";
        ASSERT_TRUE(CopyFileW(test_build_program().c_str(), program.c_str(), FALSE));
        for (const fs::path& file : c.bait_files) write_file(file, "bait");
        // Creates missing parents as well, which kept-empty needs because its application folder
        // does not exist yet.
        for (const fs::path& folder : c.bait_folders) SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
        for (const RegistryBait& value : c.bait_values) set_bait_value(value);
        for (const fs::path& file : c.installed_files) write_file(file, "installed");

        ProgramRun run = start_program(program, {"--silent"});
        ASSERT_TRUE(run.process);
        // A refusal is no failure to the caller: the exit code is 0 in each case, and only the log
        // tells the difference.
        EXPECT_EQ(run.wait(exit_limit), 0u);
        // The first process ends before its finalize copy is done; checking the disk without this
        // wait would race with the removal.
        EXPECT_TRUE(wait_for_log_line(c.name, run.process_id, finalize_complete, exit_limit));
        const std::string log = read_log(c.name, run.process_id);

        for (const fs::path& file : c.bait_files) EXPECT_TRUE(fs::exists(file)) << text_of(file) << "\n" << log;
        for (const fs::path& folder : c.bait_folders) EXPECT_TRUE(fs::is_directory(folder)) << text_of(folder);
        for (const RegistryBait& value : c.bait_values) EXPECT_TRUE(bait_value_present(value)) << value.key;
        for (const fs::path& file : c.installed_files) EXPECT_FALSE(fs::exists(file)) << text_of(file);
        for (const fs::path& folder : c.gone_folders) EXPECT_FALSE(fs::exists(folder)) << text_of(folder);
        EXPECT_NE(log.find(c.log_part), std::string::npos) << c.log_part << "\n" << log;
        // The uninstaller's own data folder goes even when the install folder was refused.
        EXPECT_FALSE(fs::exists(data_dir)) << log;

        // The finalize copy stays in the temporary folder, as every test's copy does: a process
        // of another test running beside this one may have been given the same id since, and its
        // copy, which would carry the same name prefix, must not be touched.
        std::error_code ignored;
        // Several cases plant the same bait, so it is taken away here and a later case cannot pass
        // on a leftover.
        for (const fs::path& file : c.bait_files) fs::remove(file, ignored);
        for (const fs::path& folder : c.bait_folders) RemoveDirectoryW(folder.c_str());
        fs::remove_all(data_dir, ignored);
    }
    std::error_code ignored;
    fs::remove_all(local_app_data() / L"DarvaneHostileApps", ignored);
    fs::remove(environment_path(L"SYSTEMROOT") / L"DarvaneHostileRelative" / L"bait.txt", ignored);
    // RemoveDirectoryW takes only an empty folder, so the bait inside has to be gone first.
    RemoveDirectoryW((environment_path(L"SYSTEMROOT") / L"DarvaneHostileRelative").c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, bait_key_root);
}

}  // namespace
}  // namespace darvane
