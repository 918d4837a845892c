#include "ui/ui_request.h"

#include "elements/win32_runner_win32.h"
#include "log/logger.h"
#include "main/program_win32.h"
#include "ui/front_end_choice_win32.h"
#include "ui/win32/win32_window_win32.h"
#include "ui/winui/component_front_end_win32.h"
#include "ui/winui/uninstaller_component_win32.h"

namespace darvane {

void run_ui_with(UiRequest request, const LayerRunner& layer)
{
    if (!winui_available()) {
        run_win32_window(std::move(request));
        return;
    }
    // One job slot for both front ends: the job runs at most once, also after a fall-back.
    const std::shared_ptr<JobSlot> slot = make_job_slot(std::move(request.job));
    // The process may end once run_ui has returned: never while a worker it started runs the
    // job, on any road out of here (a layer that failed after the start included).
    struct WorkerWait {
        JobSlot& slot;
        ~WorkerWait() { wait_for_workers(slot); }
    } worker_wait{*slot};
    set_uninstaller_props(UninstallerProps{request.title, request.subtitle, request.confirm, request.auto_start});
    set_worker_slot(slot);
    set_close_blocked(false);
    reset_active_window();

    Result<void> ran = [&]() -> Result<void> {
        elements::ComponentHost<Uninstaller> host;
        return layer(host).context("winui");
    }();
    // A worker that was handed the slot may not have taken the job out yet: it counts as started.
    const bool handed_to_worker = !worker_slot_filled();
    set_uninstaller_props(std::nullopt);
    set_worker_slot(nullptr);
    if (ran) return;

    const std::string error = ran.error().text();
    if (!handed_to_worker && job_pending(*slot)) {
        log_warn("WinUI startup failed (" + error + "); using the Win32 UI");
        request.job = [slot](const ProgressSink& sink) { (void)start_uninstall_worker(*slot, sink); };
        run_win32_window(std::move(request));
        return;
    }
    log_error("WinUI failed after uninstall started: " + error);
    show_fatal_error(error);
}

void run_ui(UiRequest request)
{
    run_ui_with(std::move(request), [](elements::Host& host) { return elements::run_win32(host); });
}

}  // namespace darvane
