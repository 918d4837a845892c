#include "log/log_file_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "log/log_line.h"
#include "log/logger.h"
#include "log/tests/time_stamp_pattern.h"

namespace darvane {
namespace {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string unique_word(std::string_view stem) { return std::string(stem) + std::to_string(GetCurrentProcessId()); }

TEST(LogFilePath, IsInTheTemporaryFolder) {
    const std::filesystem::path folder = temp_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(log_file_path("Foo", 1234), folder / "Foo-uninstall-1234.log");
    EXPECT_EQ(log_file_path("A:B. ", 1).filename(), "A_B-uninstall-1.log");
}

// The logger is one per process: this test covers its whole life against a real file.
TEST(LogFile, AppendsLinesToTheFileInstalledFirst) {
    // The file stays open until the process ends, so the previous run's folder goes here.
    const std::filesystem::path folder = temp_folder() / "darvane-log-test";
    std::filesystem::remove_all(folder);
    const std::filesystem::path path = folder / "made" / "Foo-uninstall-1.log";

    log_info("lost before the log file is opened");
    EXPECT_FALSE(current_log_path().has_value());

    init_log_file(path);
    init_log_file(folder / "second.log");
    EXPECT_EQ(current_log_path(), path);
    EXPECT_FALSE(std::filesystem::exists(folder / "second.log"));

    log_info("first");
    {
        // Another process appending to the same file, as the finalize stage does.
        std::ofstream other(path, std::ios::binary | std::ios::app);
        other << "other process\n";
    }
    log_warn("second");
    log_error("third");

    const std::string text = read_file(path);
    const std::regex expected(stamped("INFO  first\n") + "other process\n" + stamped("WARN  second\n") +
                              stamped("ERROR third\n"));
    EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

// A fixture file in the temporary folder, last written `age_days` ago (negative: in the future).
struct aged_entry {
    std::string name;
    int age_days;
    bool directory = false;
};

void set_last_write(const std::filesystem::path& path, int age_days, bool directory) {
    HANDLE handle = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, directory ? FILE_FLAG_BACKUP_SEMANTICS : 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    const auto day = static_cast<std::int64_t>(86'400 * units_per_second);
    const auto units = static_cast<clock_units>(static_cast<std::int64_t>(current_clock_units()) - age_days * day);
    FILETIME time{static_cast<DWORD>(units), static_cast<DWORD>(units >> 32)};
    EXPECT_TRUE(SetFileTime(handle, nullptr, nullptr, &time));
    CloseHandle(handle);
}

TEST(PruneOldLogs, DeletesOnlyThisProductsLogsOlderThanTheLimit) {
    const std::string product = unique_word("Prune");
    const std::string lower = unique_word("prune");
    const std::string other = unique_word("Other");
    struct fixture_case {
        aged_entry entry;
        bool kept;
    };
    const std::vector<fixture_case> cases = {
        {{product + "-install-1.log", 15}, false},
        {{product + "-uninstall-2.log", 15}, false},
        {{product + "-install-3.log", 13}, true},
        {{product + "-install-4.txt", 15}, true},
        {{lower + "-install-5.log", 15}, true},
        {{other + "-uninstall-6.log", 15}, true},
        {{product + "-uninstall-7.log", -2}, true},
        {{product + "-install-8.log", 15, true}, true},
    };
    const std::filesystem::path folder = temp_folder();
    for (const auto& [entry, kept] : cases) {
        const std::filesystem::path path = folder / entry.name;
        if (entry.directory) {
            std::filesystem::create_directory(path);
        } else {
            std::ofstream(path) << "log\n";
        }
        set_last_write(path, entry.age_days, entry.directory);
    }

    prune_old_logs(product, 14);

    for (const auto& [entry, kept] : cases) {
        const std::filesystem::path path = folder / entry.name;
        EXPECT_EQ(std::filesystem::exists(path), kept) << entry.name;
        std::filesystem::remove(path);
    }
}

}  // namespace
}  // namespace darvane
