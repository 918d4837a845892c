#include "log/logger.h"

#include <atomic>
#include <mutex>

namespace darvane {
namespace {

struct Logger {
    std::filesystem::path path;
    std::unique_ptr<log_sink> sink;
    std::mutex lock;
};

// Never destroyed: a detached worker may still log while the process exits.
std::atomic<Logger*> installed{nullptr};
std::once_flag install_once;

}  // namespace

bool install_logger(std::filesystem::path path, std::unique_ptr<log_sink> sink) {
    bool installed_now = false;
    std::call_once(install_once, [&] {
        installed.store(new Logger{std::move(path), std::move(sink), {}}, std::memory_order_release);
        installed_now = true;
    });
    return installed_now;
}

void write_log_line(log_level level, std::string_view message) {
    Logger* logger = installed.load(std::memory_order_acquire);
    if (logger == nullptr || !logger->sink) {
        return;
    }
    try {
        // The line is formatted under the lock, so that the lines of one process are in time order.
        std::lock_guard guard(logger->lock);
        logger->sink->append(format_log_line(level, message, current_clock_units()));
    } catch (...) {
        // A line that cannot be written (no memory, a broken lock) is dropped like a failed write.
    }
}

void log_info(std::string_view message) { write_log_line(log_level::info, message); }
void log_warn(std::string_view message) { write_log_line(log_level::warn, message); }
void log_error(std::string_view message) { write_log_line(log_level::error, message); }

std::optional<std::filesystem::path> current_log_path() {
    Logger* logger = installed.load(std::memory_order_acquire);
    if (logger == nullptr) {
        return std::nullopt;
    }
    return logger->path;
}

}  // namespace darvane
