// The uninstaller at work for ./run demo: builds a sample installation in the prefix, starts
// the uninstaller as "Add or remove programs" would, and prints what is left afterwards.
//   uninstall_demo.exe --window MARKER_DIR   with a window: the user's Yes is pressed once the
//                                            demo script has taken its picture
//   uninstall_demo.exe --silent              the silent uninstall
//   uninstall_demo.exe --component MARKER_DIR  the component window in its three phases, a
//                                            picture of each taken by the demo script
//   uninstall_demo.exe --outline             the component's three phases as outlines
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "error/system_error_win32.h"
#include "error/utf.h"
#include "log/log_file_win32.h"
#include "component_demo_win32.h"
#include "program_fixture_win32.h"
#include "window_probe_win32.h"

using namespace darvane;
using namespace darvane::testing_tools;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

void say(const std::string& text)
{
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

void show_state(const FixtureInstallation& sample)
{
    auto there = [](bool present) { return present ? "present" : "gone"; };
    say("  install dir   " + path_to_utf8(sample.app_dir()) + ": " + there(fs::exists(sample.app_dir())));
    say("  data dir      " + path_to_utf8(sample.data_dir()) + ": " + there(fs::exists(sample.data_dir())));
    say("  shortcut      " + path_to_utf8(sample.shortcut()) + ": " + there(fs::exists(sample.shortcut())));
    say("  ARP key       HKCU\\...\\Uninstall\\DarvaneTest" + sample.product() + ": " + there(sample.arp_key_present()));
    const std::string left = sample.installed_parts_left();
    say("  left of the installation:" + (left.empty() ? std::string(" nothing") : left));
    say(std::string("  neighbouring files and keys: ") + (sample.neighbours_intact() ? "untouched" : "CHANGED"));
}

bool file_exists(const fs::path& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc >= 2 && std::wstring(argv[1]) == L"--outline") return print_component_outlines();
    if (argc >= 3 && std::wstring(argv[1]) == L"--component") return show_component_phases(argv[2]);
    const bool window = argc >= 3 && std::wstring(argv[1]) == L"--window";
    const fs::path markers = window ? fs::path(argv[2]) : fs::path();
    SetEnvironmentVariableW(L"DARVANE_TEST_ADMIN", L"1");

    FixtureInstallation sample("SampleProduct");
    say("Sample installation built:");
    show_state(sample);

    ProgramRun run = start_program(sample.program(), window ? std::vector<std::string>{} : std::vector<std::string>{"--silent"});
    if (!run.process) {
        say("could not start the uninstaller: " + last_system_error().text());
        return 1;
    }
    if (window) {
        HWND shown = wait_for_window(run.process_id, L"UninstallerWnd", 20s);
        if (shown == nullptr) {
            say("the uninstaller's window did not appear");
            return 1;
        }
        say("Window: \"" + window_text(shown) + "\" asks: " + child_text(shown, 1004));
        CloseHandle(CreateFileW((markers / L"window-shown").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        for (int i = 0; i < 100 && !file_exists(markers / L"picture-taken"); ++i) std::this_thread::sleep_for(100ms);
        say("Pressing \"" + child_text(shown, 1005) + "\"");
        press_button(shown, 1005);
    }
    const DWORD code = run.wait(60s);
    say("Uninstaller exited with code " + std::to_string(code) + "; waiting for the finalize stage");
    wait_for_log_line(sample.product(), run.process_id, "finalize complete", 60s);
    std::this_thread::sleep_for(1s);
    say("After the uninstall:");
    show_state(sample);
    say("Log " + path_to_utf8(log_file_path(sample.product(), run.process_id)) + ":");
    std::printf("%s", read_log(sample.product(), run.process_id).c_str());
    return 0;
}
