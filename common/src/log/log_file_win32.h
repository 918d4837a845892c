#pragma once
// The log files in the user's temporary folder: this run's file, opened for appending, and
// the cleaning of this product's old install and uninstall logs.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "error/unique_handle_win32.h"

namespace darvane {

// The per-user temporary folder the system reports; empty when it reports none.
std::filesystem::path temp_folder();

// <temp>\<safe product>-uninstall-<pid>.log
std::filesystem::path log_file_path(std::string_view product, std::uint32_t process_id);

// Opens a log file for appending, creating it when missing: every write lands at the end of
// the file, also when other processes append to it at the same time. Invalid on failure.
unique_file_handle open_log_for_append(const std::filesystem::path& path);

// Opens `path` for appending (creating its folder first when missing) and installs it as the
// process's log. Only the first call in a process does anything; when the file cannot be
// opened the log still knows its path but drops every line.
void init_log_file(const std::filesystem::path& path);

// Deletes this product's install and uninstall logs in the temporary folder whose last write
// lies more than `days` days back. Every failure is passed over.
void prune_old_logs(std::string_view product, unsigned days);

}  // namespace darvane
