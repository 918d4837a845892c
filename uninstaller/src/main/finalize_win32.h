// The finalize stage: a copy of the program in the temporary folder, started when the first
// stage has removed the installation, waits for that stage's process to end and then removes
// what it could not: the rest of the app directory and the data directory with the program in
// it. The copy's own file is deleted at the next restart.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "error/error.h"
#include "main/cli.h"
#include "ui/progress_record.h"

namespace darvane {

// How long the stage waits for the process that started it, and the pauses around it.
inline constexpr std::uint32_t parent_wait_ms = 10000;
inline constexpr std::uint32_t parent_grace_ms = 500;
inline constexpr std::uint32_t last_step_pause_ms = 400;

// Copies the program into the temporary folder as a new file and starts the copy's finalize
// stage for `data_dir`; with `show_complete` and a display name the copy tells the user when
// the uninstall is complete.
Result<void> spawn_finalize(const std::filesystem::path& data_dir, const std::optional<std::string>& display_name,
                            bool show_complete);

struct FinalizeJob {
    std::filesystem::path data_dir;
    std::optional<std::uint32_t> parent_pid;
    std::string lang;
};

// The stage's four steps, reported as progress 1 to 4 of 4.
void finalize_stage(const FinalizeJob& job, const ProgressSink& sink);

// True when the stage may remove `data_dir` whole: it still holds one of the program's state
// files, or it stands where the installer puts data directories.
bool is_uninstaller_data_dir(const std::filesystem::path& data_dir);

// The finalize mode of the program; returns the process's exit code.
int run_finalize_mode(const Finalize& args);

}  // namespace darvane
