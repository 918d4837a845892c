#include "error/system_error_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace darvane {
namespace {

bool ends_with(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(SystemErrorText, IsTheSystemMessageFollowedByTheCode)
{
    const std::string text = system_error_text(ERROR_ACCESS_DENIED);
    EXPECT_TRUE(ends_with(text, ". (5)")) << text;
    EXPECT_GT(text.size(), std::string(". (5)").size()) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos) << text;
}

TEST(SystemErrorText, UnknownCodeStillNamesTheCode)
{
    EXPECT_EQ(system_error_text(0x2000FFFFu), "unknown error (536936447)");
}

TEST(LastSystemError, ReadsTheCodeOfTheFailedCall)
{
    const HANDLE file = CreateFileW(L"C:\\no-such-folder\\no-such-file.txt", GENERIC_READ, 0,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_EQ(file, INVALID_HANDLE_VALUE);
    const Error error = last_system_error();
    EXPECT_EQ(error.system_code(), static_cast<std::uint32_t>(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(ends_with(error.text(), " (3)")) << error.text();
}

TEST(Wide, ConvertsUtf8ForWin32Calls)
{
    EXPECT_EQ(to_wide("C:\\donn\xC3\xA9" "es"), L"C:\\donn\u00e9es");
    EXPECT_EQ(from_wide(L"\u65e5\u672c"), "\xE6\x97\xA5\xE6\x9C\xAC");
    // Win32 names may hold unpaired surrogates; they come back as U+FFFD.
    EXPECT_EQ(from_wide(std::wstring(1, wchar_t(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace darvane
