#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "log/log_file_win32.h"
#include "log/logger.h"

namespace darvane {
namespace {

// A log file that cannot be opened (here: its path is a folder) leaves the process logging
// nowhere, yet the log still reports its path, which plug-ins are handed.
TEST(LogFile, UnopenableFileKeepsItsPathAndDropsLines) {
    const std::filesystem::path path = temp_folder() / ("darvane-log-folder-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(path);

    init_log_file(path);
    log_info("dropped");
    log_error("dropped too");

    EXPECT_EQ(current_log_path(), path);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(std::filesystem::is_empty(path));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace darvane
