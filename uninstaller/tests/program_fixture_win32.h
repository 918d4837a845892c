// A fixture installation for tests of the whole program, built in the test prefix as the
// installer would leave it: the data directory with the state files and a copy of the program,
// the install directory, a shortcut, registry values and the "Add or remove programs" key, and
// beside it all a neighbour that the uninstall must not touch. Also: starting the program as
// Windows starts it, and reading its log.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "error/unique_handle_win32.h"

namespace darvane::testing_tools {

// How long a test waits for the program to end, and for one of its windows to appear.
inline constexpr std::chrono::milliseconds exit_limit{60000};
inline constexpr std::chrono::milliseconds window_limit{20000};
// The finalize copy's last log line, once it has removed everything.
inline constexpr const char* finalize_complete = "finalize complete; self scheduled for delete-on-reboot";

bool contains(const std::string& text, const std::string& part);

struct FixtureOptions {
    bool requires_admin = false;
    bool show_complete = false;
    // Replaces the text of installer_info.json when not empty.
    std::string info_text;
    // A plug-in DLL copied into the data directory and listed in installer_info.json.
    std::filesystem::path plugin_dll;
    // The program copied into the data directory; the test build when empty.
    std::filesystem::path program;
};

class FixtureInstallation {
public:
    FixtureInstallation(std::string product, FixtureOptions options = {});
    ~FixtureInstallation();

    const std::string& product() const { return product_; }
    const std::filesystem::path& data_dir() const { return data_dir_; }
    const std::filesystem::path& app_dir() const { return app_dir_; }
    std::filesystem::path program() const { return data_dir_ / L"uninstall.exe"; }
    std::filesystem::path shortcut() const { return shortcut_dir_ / (std::wstring(product_.begin(), product_.end()) + L".lnk"); }

    // The files and keys the installation owns are all there / all gone.
    bool installed_parts_present() const;
    // The names of the parts still there, empty when all are gone.
    std::string installed_parts_left() const;
    // Everything beside the installation is as the fixture made it.
    bool neighbours_intact() const;
    bool arp_key_present() const;

private:
    std::string product_;
    std::filesystem::path local_app_data_;
    std::filesystem::path data_dir_;
    std::filesystem::path app_dir_;
    std::filesystem::path shortcut_dir_;
    std::filesystem::path neighbour_app_dir_;
    std::filesystem::path neighbour_data_dir_;
    HKEY arp_hive_ = HKEY_CURRENT_USER;
};

// How long ending a program that a test leaves running may take.
inline constexpr std::chrono::milliseconds end_limit{10000};

// A program that a test started, or a copy of it that the test found: the owner ends it when it
// still runs (a test that fails half-way leaves it at its question, holding the test's output
// open).
struct ProgramRun {
    unique_handle process;
    DWORD process_id = 0;
    unique_file_handle error_output;  // read end of the program's standard error

    ProgramRun() = default;
    ProgramRun(ProgramRun&& other) noexcept = default;
    ProgramRun& operator=(ProgramRun&& other) noexcept;
    ~ProgramRun() { end(); }

    // Waits for the exit; the exit code, or STILL_ACTIVE after the limit.
    DWORD wait(std::chrono::milliseconds limit);
    std::string read_error_output();
    // Terminates the program when it still runs and waits until it has ended.
    void end();
};

// Starts `program` with `arguments` (quoted) from C:\windows, its standard error a pipe.
ProgramRun start_program(const std::filesystem::path& program, const std::vector<std::string>& arguments);

// The running process `process_id` when it runs `program` (a copy that another process
// started); no process when it has ended.
ProgramRun open_program(DWORD process_id, const std::filesystem::path& program);

// The program built for the tests (the platform answers come from DARVANE_TEST_* variables).
std::filesystem::path test_build_program();

// The program as it ships, which asks the system.
std::filesystem::path shipped_program();

// The framework's test plug-in (it logs its entries and can pause, see test_plugin.cpp).
std::filesystem::path test_plugin_dll();

std::filesystem::path local_app_data();

// Writes a file, making its folders first.
void write_file(const std::filesystem::path& path, const std::string& text);

// Deletes the product's logs in the temporary folder.
void remove_logs(const std::string& product);

// The process ids of the product's uninstall logs in the temporary folder.
std::vector<DWORD> log_process_ids(const std::string& product);

// The log of the uninstall process `process_id` for `product`.
std::string read_log(const std::string& product, DWORD process_id);

// The one log of the product written by a process other than `process_id` (a copy that it
// started: the elevated worker, the program that Explorer started again), as it is now or once
// it appears within `limit`.
std::optional<DWORD> other_log_process(const std::string& product, DWORD process_id);
std::optional<DWORD> wait_for_other_log(const std::string& product, DWORD process_id,
                                        std::chrono::milliseconds limit);

// Waits until the log holds `line`; the log's text at the end.
bool wait_for_log_line(const std::string& product, DWORD process_id, const std::string& line,
                       std::chrono::milliseconds limit);

}  // namespace darvane::testing_tools
