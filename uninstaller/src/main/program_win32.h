// The uninstaller's process: its entry, the choice of exactly one mode, the normal uninstall up
// to the hand-over to the window or the silent run, and the helpers every mode shares.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "error/error.h"
#include "state/install_info.h"
#include "state/manifest.h"
#include "window/launch_monitor.h"

namespace darvane {

// The exit codes of the program beside cli_error_exit_code.
inline constexpr int exit_success = 0;
inline constexpr int exit_failure = 1;

// The product lock's scope for an uninstall.
inline constexpr std::string_view uninstall_lock_scope = "Uninstall";

// How many days old logs of the product are kept.
inline constexpr unsigned log_retention_days = 14;

// The process entry: captures the launch monitor, runs main and turns its error into the fatal
// box and exit code 1. Some modes end with their own exit code.
int main_entry();

// The program: parses the command line and runs one mode. Ends the process itself for the
// modes with exit codes of their own.
Result<void> main(LaunchMonitorPoint captured);

// The installation that a removal works on, as the state files of its data directory say.
struct InstallationState {
    InstallInfo info;
    Manifest manifest;
    std::filesystem::path app_dir;
};

// Reads the state files of `data_dir` for a removal, in this process or in the elevated
// worker alike. Nothing when installer_info.json is unreadable (a warning in the log) or its
// install_dir is empty, relative or holds a NUL (an error line): then no removal runs and the
// finalize copy cleans up what it can. An unreadable manifest stands as an
// empty one, with a warning when `log_unreadable_manifest` is set.
std::optional<InstallationState> read_installation_state(const std::filesystem::path& data_dir,
                                                         bool log_unreadable_manifest);

// Writes to the standard error stream that the starting process gave, if any.
void write_standard_error(std::string_view text);

// The error box of the program: no owner, the translated "uninstall.fatal_caption".
void show_fatal_error(std::string_view message);

// The folder of the running program, which is the uninstaller's data directory.
Result<std::filesystem::path> locate_uninstaller_dir();

// Opens this run's log file in the temporary folder and deletes the product's old logs.
void start_log(const std::filesystem::path& data_dir);

// True only when the directory exists and writing a file in it is refused with access denied.
bool dir_write_denied(const std::filesystem::path& directory);

}  // namespace darvane
