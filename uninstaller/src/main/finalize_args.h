// The plain parts of the finalize stage: the name of the program's copy in the temporary folder,
// the copy's command line, the product word of a data directory, and the test that a folder is
// an uninstaller data directory before the stage removes it whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/launch_monitor.h"

namespace darvane {

// "darvane-uninstall-<pid>-<nanoseconds since 1970>.exe"
std::string finalize_copy_name(std::uint32_t process_id, std::uint64_t unix_nanoseconds);

// True for a file name that finalize_copy_name gives (any case).
bool is_finalize_copy_name(std::string_view file_name);

// "--launch-monitor=x,y" for the point.
std::string monitor_point_arg(LaunchMonitorPoint point);

// The last component of the data directory, the word that names the product's log file; empty
// when the path has none.
std::string product_from_data_dir(const std::filesystem::path& data_dir);

// The arguments of the finalize copy. The display name and --show-complete are passed only
// when the completion message is wanted and there is a name to show.
std::vector<std::string> finalize_arguments(LaunchMonitorPoint monitor, const std::filesystem::path& data_dir,
                                            std::uint32_t parent_pid, const std::optional<std::string>& display_name,
                                            bool show_complete);

// Where the installer puts an uninstaller data directory: <local app data>\<publisher>\Uninstall\<product>.
bool in_data_dir_layout(const std::filesystem::path& data_dir, const std::filesystem::path& local_app_data);

}  // namespace darvane
