#include "program_fixture_win32.h"

#include <shlobj.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include "error/system_error_win32.h"
#include "error/utf.h"
#include "log/log_file_win32.h"
#include "process/command_line.h"
#include "process/exe_path_win32.h"
#include "removal/path_util.h"
#include "removal/registry_win32.h"

namespace darvane::testing_tools {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const wchar_t* arp_root = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr const wchar_t* neighbour_key = L"Software\\DarvaneTest\\Neighbour";
constexpr const wchar_t* neighbour_arp = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\DarvaneTestNeighbour";

std::wstring wide(const std::string& text)
{
    return to_wide(text);
}


std::string json_text(const fs::path& path)
{
    std::string text = path_to_utf8(path), escaped;
    for (char c : text) {
        if (c == '\\' || c == '"') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

void set_string_value(const std::wstring& key, const wchar_t* name, const std::string& value,
                      HKEY hive = HKEY_CURRENT_USER)
{
    const std::wstring data = wide(value);
    RegSetKeyValueW(hive, key.c_str(), name, REG_SZ, data.c_str(),
                    static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
}

bool value_present(const std::wstring& key, const wchar_t* name)
{
    return RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool key_present(const std::wstring& key, HKEY hive = HKEY_CURRENT_USER)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(hive, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
}

const char* const app_files[] = {"app.exe", "bin\\tool.dll", "docs\\readme.txt"};

// The "plugins" member of installer_info.json: the DLL copied to <data>\plugins\Pause.dll and
// listed with its hash; nothing without a DLL.
std::string plugins_json(const fs::path& dll, const fs::path& data_dir)
{
    if (dll.empty()) return "";
    const fs::path copy = data_dir / L"plugins" / L"Pause.dll";
    fs::create_directories(copy.parent_path());
    fs::copy_file(dll, copy, fs::copy_options::overwrite_existing);
    std::ifstream in(copy, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ",\"plugins\":[{\"name\":\"Pause\",\"file\":\"plugins\\\\Pause.dll\",\"blake3\":\"" + blake3_hex(bytes) +
           "\",\"phase\":\"post_install\",\"required\":false}]";
}

}  // namespace

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

void write_file(const fs::path& path, const std::string& text)
{
    // The C++ library cannot make folders at the root of a drive under Wine; the shell can.
    SHCreateDirectoryExW(nullptr, path.parent_path().c_str(), nullptr);
    std::ofstream(path, std::ios::binary) << text;
}

fs::path local_app_data()
{
    PWSTR folder = nullptr;
    fs::path path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder))) path = folder;
    CoTaskMemFree(folder);
    return path;
}

fs::path test_plugin_dll()
{
    return test_build_program().parent_path().parent_path() / L"common" / L"test_plugin_full.dll";
}

fs::path shipped_program()
{
    return test_build_program().parent_path() / L"uninstall.exe";
}

fs::path test_build_program()
{
    // The test programs live in <build>\uninstaller\tests, the program in <build>\uninstaller.
    return current_exe_path()->parent_path().parent_path() / L"uninstall_test_build.exe";
}

void remove_logs(const std::string& product)
{
    // Process ids come again after the prefix restarts: an old log of the same id would mix
    // with this run's lines.
    std::error_code ignored;
    const std::string prefix = product + "-uninstall-";
    for (const auto& entry : fs::directory_iterator(temp_folder(), ignored)) {
        if (path_to_utf8(entry.path().filename()).rfind(prefix, 0) == 0) fs::remove(entry.path(), ignored);
    }
}

FixtureInstallation::FixtureInstallation(std::string product, FixtureOptions options)
    : product_(std::move(product)), local_app_data_(local_app_data())
{
    remove_logs(product_);
    const std::wstring name = wide(product_);
    data_dir_ = local_app_data_ / L"DarvaneTest" / L"Uninstall" / name;
    app_dir_ = local_app_data_ / L"DarvaneTestApps" / name;
    shortcut_dir_ = local_app_data_ / L"DarvaneTestShortcuts";
    neighbour_app_dir_ = local_app_data_ / L"DarvaneTestApps" / L"Neighbour";
    neighbour_data_dir_ = local_app_data_ / L"DarvaneTest" / L"Uninstall" / L"Neighbour";
    std::error_code ignored;
    fs::remove_all(data_dir_, ignored);
    fs::remove_all(app_dir_, ignored);

    std::string files_json;
    for (const char* file : app_files) {
        write_file(app_dir_ / wide(file), std::string("content of ") + file);
        files_json += std::string(files_json.empty() ? "" : ",") + "\"" + json_text(utf8_to_path(file)) +
                      "\":{\"hash\":\"00\",\"size\":1}";
    }
    const std::string manifest = "{\"version\":\"1.0.0\",\"exe\":\"app.exe\",\"files\":{" + files_json + "}}";
    write_file(app_dir_ / L"version.json", "{\"version\":\"1.0.0\"}");
    write_file(app_dir_ / L"installer_manifest.json", manifest);
    write_file(shortcut(), "shortcut");

    const std::string registry_key = "Software\\DarvaneTest\\" + product_;
    set_string_value(wide(registry_key), L"Path", path_to_utf8(app_dir_));
    // A per-machine installation has its "Add or remove programs" key in the machine's hive.
    arp_hive_ = options.requires_admin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    set_string_value(arp_root + wide("DarvaneTest" + product_), L"DisplayName", product_, arp_hive_);

    const std::string info =
        "{\"product\":\"" + product_ + "\",\"publisher\":\"DarvaneTest\",\"version\":\"1.0.0\",\"install_dir\":\"" +
        json_text(app_dir_) + "\",\"installed_at_unix\":1700000000,\"registry_key\":\"DarvaneTest" + product_ +
        "\",\"exe\":\"app.exe\",\"shortcuts\":[{\"dir\":\"" + json_text(shortcut_dir_) + "\",\"name\":\"" + product_ +
        "\",\"target\":\"" + json_text(app_dir_ / L"app.exe") + "\",\"args\":\"\",\"feature\":\"core\"}]," +
        "\"registry\":[{\"hive\":\"HKCU\",\"key\":\"" + json_text(utf8_to_path(registry_key)) +
        "\",\"name\":\"Path\",\"kind\":\"sz\",\"value\":\"" + json_text(app_dir_) + "\"}]," +
        "\"show_uninstall_complete\":" + (options.show_complete ? "true" : "false") +
        ",\"requires_admin\":" + (options.requires_admin ? "true" : "false") + ",\"uninstall_dir_policy\":\"purge\"" +
        plugins_json(options.plugin_dll, data_dir_) + "}";
    write_file(data_dir_ / L"installer_info.json", options.info_text.empty() ? info : options.info_text);
    write_file(data_dir_ / L"installer_manifest.json", manifest);
    fs::copy_file(options.program.empty() ? test_build_program() : options.program, program(),
                  fs::copy_options::overwrite_existing);

    // What must stay: another product's folders and keys.
    write_file(neighbour_app_dir_ / L"keep.txt", "keep");
    write_file(neighbour_data_dir_ / L"installer_info.json", "{}");
    set_string_value(neighbour_key, L"Keep", "1");
    set_string_value(neighbour_arp, L"DisplayName", "Neighbour");
}

FixtureInstallation::~FixtureInstallation()
{
    std::error_code ignored;
    fs::remove_all(data_dir_, ignored);
    fs::remove_all(app_dir_, ignored);
    fs::remove(shortcut(), ignored);
    RegDeleteTreeW(HKEY_CURRENT_USER, wide("Software\\DarvaneTest\\" + product_).c_str());
    RegDeleteTreeW(arp_hive_, (arp_root + wide("DarvaneTest" + product_)).c_str());
}

bool FixtureInstallation::arp_key_present() const
{
    return key_present(arp_root + wide("DarvaneTest" + product_), arp_hive_);
}

bool FixtureInstallation::installed_parts_present() const
{
    for (const char* file : app_files)
        if (!fs::exists(app_dir_ / wide(file))) return false;
    return fs::exists(data_dir_ / L"installer_info.json") && fs::exists(shortcut()) &&
           value_present(wide("Software\\DarvaneTest\\" + product_), L"Path") && arp_key_present();
}

std::string FixtureInstallation::installed_parts_left() const
{
    std::string left;
    if (fs::exists(app_dir_)) left += " app_dir";
    if (fs::exists(data_dir_)) left += " data_dir";
    if (fs::exists(shortcut())) left += " shortcut";
    if (value_present(wide("Software\\DarvaneTest\\" + product_), L"Path")) left += " registry_value";
    if (arp_key_present()) left += " arp_key";
    return left;
}

bool FixtureInstallation::neighbours_intact() const
{
    return fs::exists(neighbour_app_dir_ / L"keep.txt") && fs::exists(neighbour_data_dir_ / L"installer_info.json") &&
           value_present(neighbour_key, L"Keep") && key_present(neighbour_arp);
}

DWORD ProgramRun::wait(std::chrono::milliseconds limit)
{
    WaitForSingleObject(process.get(), static_cast<DWORD>(limit.count()));
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process.get(), &code);
    return code;
}

ProgramRun& ProgramRun::operator=(ProgramRun&& other) noexcept
{
    if (this != &other) {
        end();
        process = std::move(other.process);
        process_id = std::exchange(other.process_id, 0);
        error_output = std::move(other.error_output);
    }
    return *this;
}

void ProgramRun::end()
{
    if (!process || wait(std::chrono::milliseconds(0)) != STILL_ACTIVE) return;
    TerminateProcess(process.get(), 1);
    WaitForSingleObject(process.get(), static_cast<DWORD>(end_limit.count()));
}

ProgramRun open_program(DWORD process_id, const fs::path& program)
{
    ProgramRun run;
    unique_handle process(
        OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
    if (!process) return run;
    // Ids are given again once a process has ended: the image tells whether it is the copy.
    wchar_t image[MAX_PATH * 4] = {};
    DWORD size = MAX_PATH * 4;
    if (!QueryFullProcessImageNameW(process.get(), 0, image, &size)) return run;
    std::error_code ignored;
    if (!fs::equivalent(fs::path(image), program, ignored)) return run;
    run.process = std::move(process);
    run.process_id = process_id;
    return run;
}

std::string ProgramRun::read_error_output()
{
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(error_output.get(), buffer, sizeof(buffer), &read, nullptr) && read > 0) text.append(buffer, read);
    return text;
}

ProgramRun start_program(const fs::path& program, const std::vector<std::string>& arguments)
{
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    CreatePipe(&read_end, &write_end, &inherit, 0);
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    unique_file_handle child_error(write_end);

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = write_end;
    PROCESS_INFORMATION info{};
    std::wstring command_line = to_wide(build_command_line(path_to_utf8(program), arguments));
    ProgramRun run;
    if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, L"C:\\windows",
                        &startup, &info))
        return run;
    CloseHandle(info.hThread);
    run.process.reset(info.hProcess);
    run.process_id = info.dwProcessId;
    run.error_output.reset(read_end);
    return run;
}

std::vector<DWORD> log_process_ids(const std::string& product)
{
    std::vector<DWORD> ids;
    std::error_code ignored;
    const std::string prefix = product + "-uninstall-";
    for (const auto& entry : fs::directory_iterator(temp_folder(), ignored)) {
        const std::string name = path_to_utf8(entry.path().filename());
        if (name.rfind(prefix, 0) != 0 || !name.ends_with(".log")) continue;
        ids.push_back(static_cast<DWORD>(std::stoul(name.substr(prefix.size()))));
    }
    return ids;
}

std::string read_log(const std::string& product, DWORD process_id)
{
    std::ifstream file(log_file_path(product, process_id), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::optional<DWORD> other_log_process(const std::string& product, DWORD process_id)
{
    for (DWORD id : log_process_ids(product))
        if (id != process_id) return id;
    return std::nullopt;
}

std::optional<DWORD> wait_for_other_log(const std::string& product, DWORD process_id,
                                        std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (std::optional<DWORD> id = other_log_process(product, process_id)) return id;
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(100ms);
    }
}

bool wait_for_log_line(const std::string& product, DWORD process_id, const std::string& line,
                       std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (read_log(product, process_id).find(line) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

}  // namespace darvane::testing_tools
