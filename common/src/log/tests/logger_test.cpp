#include "log/logger.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "log/tests/time_stamp_pattern.h"

namespace darvane {
namespace {

class memory_sink final : public log_sink {
public:
    explicit memory_sink(std::string& out) : out_(out) {}
    void append(std::string_view line) override { out_.append(line); }

private:
    std::string& out_;
};

// The logger is one per process, so its whole life is one test: lost lines before it is
// installed, lines after, and a second installation that changes nothing.
TEST(Logger, DropsLinesUntilInstalledThenWritesEveryLine) {
    EXPECT_FALSE(current_log_path().has_value());
    log_info("lost before the logger exists");

    std::string first;
    EXPECT_TRUE(install_logger("first.log", std::make_unique<memory_sink>(first)));
    std::string second;
    EXPECT_FALSE(install_logger("second.log", std::make_unique<memory_sink>(second)));
    EXPECT_EQ(current_log_path(), std::filesystem::path("first.log"));

    log_info("one");
    log_warn("two");
    log_error("three\nlines");
    write_log_line(log_level::info, "four");

    const std::regex expected(stamped("INFO  one\n") + stamped("WARN  two\n") + stamped("ERROR three\nlines\n") +
                              stamped("INFO  four\n"));
    EXPECT_TRUE(std::regex_match(first, expected)) << first;
    EXPECT_EQ(second, "");

    // Lines of concurrent threads never interleave.
    first.clear();
    constexpr int threads = 4;
    constexpr int lines_each = 200;
    const std::string message(100, 'x');
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([&] {
            for (int i = 0; i < lines_each; ++i) {
                log_info(message);
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    const std::regex one_line(stamped("INFO  x{100}"));
    std::size_t count = 0;
    for (std::size_t from = 0, end; (end = first.find('\n', from)) != std::string::npos; from = end + 1, ++count) {
        ASSERT_TRUE(std::regex_match(first.substr(from, end - from), one_line)) << first.substr(from, end - from);
    }
    EXPECT_EQ(count, static_cast<std::size_t>(threads * lines_each));
}

}  // namespace
}  // namespace darvane
