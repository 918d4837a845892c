#include "log/log_file_win32.h"

#include <windows.h>

#include <memory>
#include <string>
#include <system_error>

#include "error/system_error_win32.h"
#include "log/log_file_name.h"
#include "log/logger.h"

namespace darvane {
namespace {

// Lines go to a file opened with append rights only, so that the finalize stage and plug-in
// hosts can append to the same file.
class append_file_sink final : public log_sink {
public:
    explicit append_file_sink(unique_file_handle file) : file_(std::move(file)) {}

    void append(std::string_view line) override {
        DWORD written = 0;
        // A failed write loses this line only.
        WriteFile(file_.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }

private:
    unique_file_handle file_;
};

clock_units units_of(const FILETIME& time) {
    return (static_cast<clock_units>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

std::filesystem::path temp_folder() {
    std::wstring folder(MAX_PATH + 1, L'\0');
    for (;;) {
        const DWORD length = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
        if (length == 0) {
            return {};
        }
        if (length < folder.size()) {
            folder.resize(length);
            return folder;
        }
        folder.resize(length);
    }
}

std::filesystem::path log_file_path(std::string_view product, std::uint32_t process_id) {
    return temp_folder() / to_wide(log_file_name(product, process_id));
}

unique_file_handle open_log_for_append(const std::filesystem::path& path) {
    return unique_file_handle(CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
}

void init_log_file(const std::filesystem::path& path) {
    if (current_log_path()) {
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    unique_file_handle file = open_log_for_append(path);
    std::unique_ptr<log_sink> sink;
    if (file) {
        sink = std::make_unique<append_file_sink>(std::move(file));
    }
    install_logger(path, std::move(sink));
}

void prune_old_logs(std::string_view product, unsigned days) {
    const std::filesystem::path folder = temp_folder();
    if (folder.empty()) {
        return;
    }
    const clock_units now = current_clock_units();
    WIN32_FIND_DATAW entry{};
    const unique_find_handle find(FindFirstFileExW((folder / L"*").c_str(), FindExInfoBasic, &entry,
                                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!find) {
        return;
    }
    do {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            continue;
        }
        if (is_product_log_name(product, from_wide(entry.cFileName)) &&
            is_older_than_days(now, units_of(entry.ftLastWriteTime), days)) {
            // A log another process still holds, or one we may not delete, stays.
            DeleteFileW((folder / entry.cFileName).c_str());
        }
    } while (FindNextFileW(find.get(), &entry));
}

}  // namespace darvane
