#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <string>
#include <vector>

#include "error/system_error_win32.h"
#include "process/command_line.h"
#include "process/tests/quoting_cases.h"

namespace darvane {
namespace {

// The system's own parser of command lines: what a started program sees as its arguments.
std::vector<std::string> system_arguments(const std::string& command_line)
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(to_wide(command_line).c_str(), &count);
    std::vector<std::string> result;
    for (int i = 0; i < count; ++i) result.push_back(from_wide(arguments[i]));
    LocalFree(arguments);
    return result;
}

TEST(CommandLine, EveryQuotedArgumentReadsBackAsItselfAndOnlyItself)
{
    for (const quoting_case& item : quoting_cases) {
        const std::vector<std::string> arguments{std::string(item.argument), "last"};
        const std::vector<std::string> read = system_arguments(build_command_line("C:\\a b\\p.exe", arguments));
        const std::vector<std::string> expected{"C:\\a b\\p.exe", std::string(item.argument), "last"};
        EXPECT_EQ(read, expected) << item.name;
    }
}

}  // namespace
}  // namespace darvane
