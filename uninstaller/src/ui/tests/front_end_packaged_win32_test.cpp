// In a packaged process (the test side of the platform answers says so) the front-end choice
// is made once: the Win32 window serves every window of the process and the runtime is never
// looked for. A program of its own, since the choice is kept for the process's life.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "log/logger.h"
#include "ui/front_end_choice_win32.h"
#include "ui/ui_request.h"
#include "window_probe_win32.h"

namespace darvane {
namespace {

class captured_lines : public log_sink {
public:
    void append(std::string_view line) override { lines->emplace_back(line); }
    std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
};

std::size_t lines_containing(const std::vector<std::string>& lines, const std::string& part)
{
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    }));
}

TEST(PackagedProcess, ChoosesTheWin32WindowOnceAndNeverProbes)
{
    if (!testing_tools::has_desktop()) GTEST_SKIP() << "no desktop";
    SetEnvironmentVariableW(L"DARVANE_TEST_PACKAGED", L"1");
    // Were the runtime looked for, this machine would have one to bind.
    SetEnvironmentVariableW(L"DARVANE_TEST_WINUI", L"1");
    auto sink = std::make_unique<captured_lines>();
    const auto lines = sink->lines;
    ASSERT_TRUE(install_logger("C:\\front-end-packaged-test.log", std::move(sink)));

    int runs = 0;
    for (int window = 0; window < 2; ++window) {
        // A window that runs its job at once and closes by itself when the job has ended.
        run_ui(UiRequest{"Uninstall Acme Tool", "Version 2.1.0", "", [&](const ProgressSink&) { ++runs; }, true});
    }
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(is_packaged_process());
    EXPECT_FALSE(winui_available());
    EXPECT_EQ(lines_containing(*lines, "INFO  running inside a launcher's package; using the Win32 UI"), 1u);
    EXPECT_EQ(lines_containing(*lines, "Windows App Runtime"), 0u);
    EXPECT_EQ(lines_containing(*lines, "using the Win32 UI"), 1u);
}

}  // namespace
}  // namespace darvane
