// The uninstaller's command line. The program is started by the system without arguments;
// every other option starts one of its own service processes (plug-in host child, elevated
// worker, finalize stage) or a silent run. There is no help or version option: anything the
// definition does not know is an error, which ends the program with cli_error_exit_code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "error/error.h"
#include "window/launch_monitor.h"

namespace darvane {

inline constexpr int cli_error_exit_code = 2;

struct Finalize {
    std::filesystem::path data_dir;
    std::string product;
    std::optional<std::uint32_t> parent_pid;
    std::optional<std::string> display_name;
    bool show_complete = false;
};

struct Cli {
    bool silent = false;
    std::optional<std::string> lang;
    std::optional<LaunchMonitorPoint> launch_monitor;
    std::optional<std::string> elevated_worker;
    std::optional<std::vector<std::string>> run_plugin;  // 2 to 4 values: dll, func, pages, progress
    std::optional<Finalize> command;
};

// Parses the arguments after the program's name (UTF-8). The error's text is the parser's
// own message, as it is written to the standard error stream.
Result<Cli> parse_cli(std::span<const std::string> arguments);

}  // namespace darvane
