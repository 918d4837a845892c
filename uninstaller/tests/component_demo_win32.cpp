#include "component_demo_win32.h"

#include <windows.h>

#include <cstdio>
#include <future>
#include <string>
#include <thread>

#include "elements/headless_runner.h"
#include "elements/win32_runner_win32.h"
#include "program_fixture_win32.h"
#include "ui/winui/uninstaller_component_win32.h"
#include "window_probe_win32.h"

namespace darvane::testing_tools {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr const wchar_t* component_class = L"DarvaneElementWindow";

void say(const std::string& text)
{
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

void touch(const fs::path& path)
{
    CloseHandle(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
}

// Tells the script that `name` is on screen and waits until its picture has been taken.
void picture(const fs::path& markers, const std::wstring& name)
{
    touch(markers / (name + L".shown"));
    for (int i = 0; i < 100 && GetFileAttributesW((markers / (name + L".taken")).c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
        std::this_thread::sleep_for(100ms);
}

UninstallerProps sample_props(bool auto_start)
{
    return {"Uninstall SampleProduct", "Version 1.0.0",
            "Are you sure you want to remove SampleProduct 1.0.0 from:\nC:\\users\\root\\AppData\\Local\\SampleProduct",
            auto_start};
}

// A slot whose job has already been taken: its worker fails, which shows the error phase.
std::shared_ptr<JobSlot> spent_slot()
{
    auto slot = make_job_slot([](const ProgressSink&) {});
    (void)start_uninstall_worker(*slot, [](std::uint64_t, std::uint64_t, std::string_view) {});
    return slot;
}

}  // namespace

int print_component_outlines()
{
    using namespace elements;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    const struct Phase {
        const char* name;
        bool auto_start;
        std::shared_ptr<JobSlot> slot;
    } phases[] = {
        {"confirmation", false, make_job_slot([](const ProgressSink&) {})},
        {"removing, 3 of 8", true, make_job_slot([released](const ProgressSink& sink) {
             sink(3, 8, "Removing bin\\tool.dll");
             released.wait();
         })},
        {"error", false, spent_slot()},
    };
    for (const Phase& phase : phases) {
        set_uninstaller_props(sample_props(phase.auto_start));
        set_worker_slot(phase.slot);
        ComponentHost<Uninstaller> host;
        HeadlessRunner runner(host);
        if (!runner.start()) return 1;
        if (phase.auto_start) runner.pump_until([&] { return host.state().total != 0; }, 10s);
        else if (phase.slot->job == std::nullopt && runner.press("Yes, uninstall"))
            runner.pump_until([&] { return host.state().phase == phase_error; }, 10s);
        say("Component window, " + std::string(phase.name) + ":");
        std::printf("%s\n", runner.outline().c_str());
    }
    release.set_value();
    set_uninstaller_props(std::nullopt);
    set_worker_slot(nullptr);
    return 0;
}

int show_component_phases(const fs::path& markers)
{
    SetEnvironmentVariableW(L"DARVANE_TEST_WINUI", L"1");
    SetEnvironmentVariableW(L"DARVANE_TEST_PLUGIN_PAUSE_MS", L"4000");
    FixtureInstallation sample("SampleComponent", {.plugin_dll = test_plugin_dll()});
    ProgramRun run = start_program(sample.program(), {});
    HWND window = wait_for_window(run.process_id, component_class, 20s);
    if (window == nullptr) {
        say("the component window did not appear");
        return 1;
    }
    say("Component window: \"" + window_text(window) + "\" with \"" + child_text(window, IDYES) + "\" and \"" +
        child_text(window, IDNO) + "\"");
    picture(markers, L"component-confirm");
    press_button(window, IDYES);
    wait_for_log_line(sample.product(), run.process_id, "[plugin] entry down", 20s);
    std::this_thread::sleep_for(500ms);
    picture(markers, L"component-removing");
    run.wait(60s);
    wait_for_log_line(sample.product(), run.process_id, "finalize complete", 60s);
    say(std::string("SampleComponent removed: ") + (sample.installed_parts_left().empty() ? "yes" : "no"));

    // This process runs the component itself for what the sample cannot show: the removal at
    // 3 of 8 and, on a spent job slot, the error.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::thread removing([released] {
        reset_active_window();
        set_uninstaller_props(sample_props(true));
        set_worker_slot(make_job_slot([released](const ProgressSink& sink) {
            sink(3, 8, "Removing bin\\tool.dll");
            released.wait();
        }));
        elements::ComponentHost<Uninstaller> host;
        (void)elements::run_win32(host);
    });
    if (wait_for_window(GetCurrentProcessId(), component_class, 20s) != nullptr) {
        std::this_thread::sleep_for(500ms);
        picture(markers, L"component-removing-3-of-8");
    }
    release.set_value();
    removing.join();

    std::thread failing([] {
        reset_active_window();
        set_uninstaller_props(sample_props(false));
        set_worker_slot(spent_slot());
        elements::ComponentHost<Uninstaller> host;
        (void)elements::run_win32(host);
    });
    HWND own = wait_for_window(GetCurrentProcessId(), component_class, 20s);
    if (own != nullptr) {
        press_button(own, IDYES);
        for (int i = 0; i < 100 && GetDlgItem(own, IDOK) == nullptr; ++i) std::this_thread::sleep_for(50ms);
        std::this_thread::sleep_for(300ms);
        picture(markers, L"component-error");
        press_button(own, IDOK);
    }
    failing.join();
    return 0;
}

}  // namespace darvane::testing_tools
