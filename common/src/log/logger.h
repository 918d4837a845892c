#pragma once
// The process-wide log: one destination, installed once at start-up, that every thread may
// write lines to. Before it is installed, or when its file could not be opened, lines are
// dropped: logging never fails and never reports anything.

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "log/log_line.h"

namespace darvane {

// Where formatted lines go; append() is called with the logger's lock held.
class log_sink {
public:
    virtual ~log_sink() = default;
    virtual void append(std::string_view line) = 0;
};

// Installs the process's logger with its file's path and its sink (empty when the file could
// not be opened). Only the first call installs; it returns whether this call did.
bool install_logger(std::filesystem::path path, std::unique_ptr<log_sink> sink);

void write_log_line(log_level level, std::string_view message);
void log_info(std::string_view message);
void log_warn(std::string_view message);
void log_error(std::string_view message);

// The installed logger's path, also when its file could not be opened; nothing before then.
std::optional<std::filesystem::path> current_log_path();

}  // namespace darvane
