// The timed half of bench_uninstall_removal: the removal of an installation of 20,000 files in
// 200 folders, made afresh before each measurement, timed here under Wine. The benchmark (a
// native Google Benchmark program) starts this program with --bench-server and asks for one
// measurement per line on standard input; each answer is one line on standard output, the
// seconds taken or "error <text>".
//   bare        a plain DeleteFileW over every file of the manifest
//   sequence    the removal sequence, its progress labelled into a window's progress record
//   sequence-posix  the same on the road that Windows 10 takes, the POSIX-style deletion (Wine
//               refuses it, so a stand-in takes the request and sets the classic disposition
//               through the same handle: the same calls as on Windows)
//   in-process  the window's worker removing in this process: the sequence, then the finalize copy
//   elevated    the elevated road: the elevated worker, started from the installation's data
//               directory on this process's pipe, removes and starts the finalize copy; its
//               progress comes back over the pipe into the progress record
// Started with any other arguments it is the uninstaller itself: the elevated worker and the
// finalize copy that the roads start are this program.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "elevation/elevation.h"
#include "elevation/elevation_win32.h"
#include "error/system_error_win32.h"
#include "error/utf.h"
#include "main/program_win32.h"
#include "main/removal_sequence_win32.h"
#include "main/uninstall_worker_win32.h"
#include "main/worker_pipe_win32.h"
#include "process/exe_path_win32.h"
#include "removal/directory_walk_win32.h"
#include "state/install_info.h"
#include "state/manifest.h"
#include "ui/progress_record.h"

namespace darvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int folder_count = 200;
constexpr int files_per_folder = 100;
// How long a finalize copy may take to remove its data directory before the next measurement.
constexpr auto finalize_limit = 60s;

std::string json_text(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        if (c == '\\' || c == '"') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

bool write_text(const fs::path& path, const std::string& text)
{
    unique_file_handle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

fs::path local_app_data()
{
    wchar_t folder[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", folder, MAX_PATH);
    return fs::path(std::wstring(folder, length));
}

// One installation as the installer leaves it: the data directory with its state files and a
// copy of this program, the app directory with the files.
struct BenchInstallation {
    fs::path data_dir;
    fs::path app_dir;
    std::vector<fs::path> files;
    InstallInfo info;
    Manifest manifest;
};

Result<BenchInstallation> make_installation(int number)
{
    BenchInstallation made;
    const std::string product = "Bench" + std::to_string(number);
    const fs::path root = local_app_data() / L"DarvaneBench";
    made.data_dir = root / L"Uninstall" / to_wide(product);
    made.app_dir = root / L"Apps" / to_wide(product);
    std::error_code ignored;
    fs::remove_all(made.data_dir, ignored);
    fs::remove_all(made.app_dir, ignored);
    fs::create_directories(made.data_dir, ignored);

    std::string files_json;
    for (int folder = 0; folder < folder_count; ++folder) {
        char folder_name[16];
        std::snprintf(folder_name, sizeof folder_name, "d%03d", folder);
        fs::create_directories(made.app_dir / folder_name, ignored);
        for (int file = 0; file < files_per_folder; ++file) {
            char key[32];
            std::snprintf(key, sizeof key, "%s\\f%03d.dat", folder_name, file);
            const fs::path path = made.app_dir / key;
            if (!write_text(path, key)) return Error("cannot write " + path_to_utf8(path));
            made.files.push_back(path);
            files_json += std::string(files_json.empty() ? "" : ",") + "\"" + json_text(key) +
                          "\":{\"hash\":\"00\",\"size\":12}";
        }
    }
    const std::string manifest = "{\"version\":\"1.0.0\",\"exe\":\"app.exe\",\"files\":{" + files_json + "}}";
    const std::string info = "{\"product\":\"" + product + "\",\"publisher\":\"DarvaneBench\",\"version\":\"1.0.0\","
                             "\"install_dir\":\"" + json_text(path_to_utf8(made.app_dir)) +
                             "\",\"installed_at_unix\":1700000000,\"registry_key\":\"DarvaneBench" + product +
                             "\",\"exe\":\"app.exe\",\"show_uninstall_complete\":false,\"requires_admin\":false,"
                             "\"uninstall_dir_policy\":\"tracked\"}";
    if (!write_text(made.data_dir / L"installer_info.json", info) ||
        !write_text(made.data_dir / L"installer_manifest.json", manifest))
        return Error("cannot write the state files of " + path_to_utf8(made.data_dir));
    Result<fs::path> self = current_exe_path();
    if (!self) return std::move(self).error();
    if (!CopyFileW(self->c_str(), (made.data_dir / L"uninstall.exe").c_str(), FALSE))
        return Error("cannot copy the program into " + path_to_utf8(made.data_dir));

    Result<InstallInfo> read_info = load_install_info(made.data_dir);
    if (!read_info) return std::move(read_info).error();
    Result<Manifest> read_manifest = load_manifest(made.data_dir);
    if (!read_manifest) return std::move(read_manifest).error();
    made.info = std::move(read_info).value();
    made.manifest = std::move(read_manifest).value();
    return made;
}

// Waits for the finalize copy to remove the data directory, then removes what is left.
void clean_up(const BenchInstallation& installation, bool finalize_started)
{
    const auto deadline = std::chrono::steady_clock::now() + finalize_limit;
    while (finalize_started && fs::exists(installation.data_dir) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
    std::error_code ignored;
    fs::remove_all(installation.data_dir, ignored);
    fs::remove_all(installation.app_dir, ignored);
}

// Takes the POSIX-style disposition where Wine would refuse it, deleting as the classic one does.
BOOL WINAPI posix_disposition_taken(HANDLE held, FILE_INFO_BY_HANDLE_CLASS kind, LPVOID info, DWORD size)
{
    if (kind == FileDispositionInfo) return SetFileInformationByHandle(held, kind, info, size);
    FILE_DISPOSITION_INFO disposition{TRUE};
    return SetFileInformationByHandle(held, FileDispositionInfo, &disposition, sizeof disposition);
}

// Runs one measurement of `mode`; its seconds, or the error that spoiled it.
Result<double> measure(const std::string& mode, int number)
{
    Result<BenchInstallation> made = make_installation(number);
    if (!made) return std::move(made).error();
    BenchInstallation& installation = *made;
    auto progress = std::make_shared<SharedProgress>();
    const ProgressSink window = progress_sink(progress);
    bool finalize_started = false;
    Result<void> outcome;

    const auto start = std::chrono::steady_clock::now();
    if (mode == "bare") {
        for (const fs::path& file : installation.files)
            if (!DeleteFileW(file.c_str())) outcome = Error("DeleteFileW failed on " + path_to_utf8(file));
    } else if (mode == "sequence") {
        run_removal_sequence(installation.info, installation.manifest, installation.app_dir, installation.data_dir,
                             progress_label(window));
    } else if (mode == "sequence-posix") {
        const scoped_disposition_call posix(posix_disposition_taken);
        run_removal_sequence(installation.info, installation.manifest, installation.app_dir, installation.data_dir,
                             progress_label(window));
    } else if (mode == "in-process") {
        uninstall_worker(UninstallJob{installation.info, installation.manifest, installation.app_dir,
                                      installation.data_dir, false},
                         window);
        finalize_started = true;
    } else if (mode == "elevated") {
        const fs::path program = installation.data_dir / L"uninstall.exe";
        outcome = run_elevated_removal(window, [&](std::string_view pipe_name) {
            return launch_elevated(program, elevated_worker_parameters(pipe_name, "en"));
        });
        finalize_started = outcome.ok();
    } else {
        outcome = Error("unknown measurement " + mode);
    }
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;

    if (outcome && fs::exists(installation.files.front())) outcome = Error("the files are still there");
    if (outcome && read_progress(*progress).done != (mode == "bare" ? 0 : installation.files.size() + 3))
        outcome = Error("the progress did not reach its end");
    clean_up(installation, finalize_started);
    if (!outcome) return std::move(outcome).error();
    return taken.count();
}

int serve()
{
    std::string mode;
    int number = 0;
    while (std::getline(std::cin, mode)) {
        Result<double> seconds = measure(mode, ++number);
        if (seconds)
            std::cout << *seconds << std::endl;
        else
            std::cout << "error " << seconds.error().text() << std::endl;
    }
    return 0;
}

}  // namespace
}  // namespace darvane

int wmain(int argc, wchar_t** argv)
{
    if (argc == 2 && std::wstring(argv[1]) == L"--bench-server") return darvane::serve();
    return darvane::main_entry();
}
