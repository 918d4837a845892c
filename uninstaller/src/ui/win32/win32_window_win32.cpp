/*
 * Runs a confirmation and progress window on the calling thread while one worker thread runs the
 * job. A Yes click or auto_start only sets a flag and the removing phase; the message loop then
 * starts the worker. The worker reports through a shared progress record that a timer copies into
 * the controls, and signals its end with a flag followed by a posted message. That message moves
 * the window to the done phase, in which closing is possible again, and the function returns after
 * waiting for the worker.
 */
#include "ui/win32/win32_window_win32.h"

#include <commctrl.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>

#include "error/system_error_win32.h"
#include "i18n/translations.h"
#include "i18n/ui_language.h"
#include "log/logger.h"
#include "window/window_win32.h"

namespace darvane {
namespace {

constexpr DWORD window_style = WS_CAPTION | WS_SYSMENU;
constexpr std::int32_t client_width = 600;
constexpr std::int32_t client_height = 360;
constexpr UINT_PTR progress_timer = 1;
constexpr UINT progress_period_ms = 50;
// Passed with STACK_SIZE_PARAM_IS_A_RESERVATION, so these 2 MiB are reserved address space, not
// memory committed up front.
constexpr SIZE_T worker_stack_size = 2 * 1024 * 1024;

std::atomic<WorkerThreadStart> worker_thread_start{CreateThread};

constexpr COLORREF header_colour = RGB(243, 243, 243);
constexpr COLORREF body_colour = RGB(255, 255, 255);
constexpr COLORREF header_text_colour = RGB(51, 51, 51);

// Positions and sizes for the unscaled 600x360 client area; layout_controls gets the DPI along
// with them. The buttons end at the right margin: 316 + 140 + a gap of 10 = 466, and 466 + 110 =
// 576 = 600 - 24. The question and the progress controls overlap, so a phase must show only one of
// the two groups.
constexpr std::array<ControlLayout, 8> control_layout = {{
    {id_header, 0, 0, 600, 72},
    {id_title, 24, 16, 552, 28},
    {id_subtitle, 24, 46, 552, 20},
    {id_confirm, 24, 96, 552, 120},
    {id_progress, 24, 112, 552, 22},
    {id_status, 24, 144, 552, 48},
    {id_yes, 316, 276, 140, 32},
    {id_no, 466, 276, 110, 32},
}};

enum class Phase { confirm = 0, removing = 1, done = 2 };

// Lives on the stack of run_win32_window and is used by its thread only. The worker never gets a
// pointer to it, just shared ownership of the progress record and the job_ended flag.
struct Win32WindowState {
    HFONT normal_font = nullptr;
    HFONT title_font = nullptr;
    HBRUSH header_brush = nullptr;
    HBRUSH body_brush = nullptr;
    std::shared_ptr<SharedProgress> progress;
    // Set by the worker before it posts the job-finished message. Any program may post that
    // message number to the window, or broadcast it; only the worker's own post, after the job
    // has returned, may end the removing phase.
    std::shared_ptr<std::atomic<bool>> job_ended = std::make_shared<std::atomic<bool>>(false);
    std::uint32_t dpi = USER_DEFAULT_SCREEN_DPI;
    Phase phase = Phase::confirm;
    // Set by a Yes click or auto_start, and read by the message loop, which starts the worker.
    bool start_requested = false;

    // Resetting the handles to null lets this run twice: once in WM_DESTROY and again when
    // run_win32_window returns.
    void delete_fonts()
    {
        if (normal_font != nullptr) DeleteObject(normal_font);
        if (title_font != nullptr) DeleteObject(title_font);
        normal_font = title_font = nullptr;
    }
    void delete_brushes()
    {
        if (header_brush != nullptr) DeleteObject(header_brush);
        if (body_brush != nullptr) DeleteObject(body_brush);
        header_brush = body_brush = nullptr;
    }
};

// The state of the window that this thread runs; the window procedure finds it here.
thread_local Win32WindowState* window_state = nullptr;

// Deletes the old fonts first, so controls that already exist hold dead handles until
// apply_control_fonts runs; call that next.
void update_fonts_for_dpi(Win32WindowState& state, std::uint32_t dpi)
{
    state.delete_fonts();
    state.normal_font = create_font("Segoe UI", scale_for_dpi(16, dpi), FW_NORMAL);
    state.title_font = create_font("Segoe UI Semibold", scale_for_dpi(22, dpi), FW_SEMIBOLD);
    state.dpi = dpi;
}

void apply_control_fonts(HWND window, const Win32WindowState& state)
{
    set_control_font(window, id_title, state.title_font);
    for (std::uint32_t id : {id_subtitle, id_confirm, id_progress, id_status, id_yes, id_no})
        set_control_font(window, id, state.normal_font);
}

void show_controls(HWND window, std::initializer_list<std::uint32_t> ids, int command)
{
    for (std::uint32_t id : ids)
        if (HWND control = GetDlgItem(window, static_cast<int>(id))) ShowWindow(control, command);
}

// The phase decides whether WM_CLOSE is obeyed, which controls show and whether the progress timer
// runs. The timer's messages also keep the message loop turning, so that it soon notices
// start_requested.
void set_phase(HWND window, Win32WindowState& state, Phase phase)
{
    state.phase = phase;
    switch (phase) {
    case Phase::removing:
        show_controls(window, {id_confirm, id_yes, id_no}, SW_HIDE);
        show_controls(window, {id_progress, id_status}, SW_SHOW);
        SetTimer(window, progress_timer, progress_period_ms, nullptr);
        break;
    case Phase::confirm:
        KillTimer(window, progress_timer);
        show_controls(window, {id_confirm, id_yes, id_no}, SW_SHOW);
        show_controls(window, {id_progress, id_status}, SW_HIDE);
        break;
    case Phase::done:
        KillTimer(window, progress_timer);
        show_controls(window, {id_confirm, id_yes, id_no}, SW_HIDE);
        show_controls(window, {id_progress, id_status}, SW_SHOW);
        break;
    }
}

// Works on one copy of the record, so the bar and the label come from the same report: 3 of 7 puts
// the bar at 4285.
void refresh_progress(HWND window, Win32WindowState& state)
{
    const ProgressRecord record = read_progress(*state.progress);
    set_progress(window, id_progress, progress_position(record.done, record.total));
    set_control_text(window, id_status, record.label);
}

struct WorkerArguments {
    WorkerClaim claim;
    ProgressSink sink;
    HWND window;
    std::shared_ptr<std::atomic<bool>> job_ended;
};

DWORD WINAPI worker_thread_body(void* parameter)
{
    // Takes over the arguments that start_worker_thread released, and frees them when the thread
    // ends.
    std::unique_ptr<WorkerArguments> arguments(static_cast<WorkerArguments*>(parameter));
    // A job that was already taken has nothing to run; the window closes all the same.
    (void)start_uninstall_worker(arguments->claim.slot(), arguments->sink);
    // The flag must be set before the post, or the window could handle the message first, ignore
    // it and stay in the removing phase. The release store pairs with the acquire load in
    // window_proc.
    arguments->job_ended->store(true, std::memory_order_release);
    post_window_message(arguments->window, job_finished_message);
    return 0;
}

bool start_worker_thread(const std::shared_ptr<JobSlot>& slot, const Win32WindowState& state, HWND window)
{
    auto arguments =
        std::make_unique<WorkerArguments>(WorkerArguments{WorkerClaim(slot), progress_sink(state.progress), window, state.job_ended});
    HANDLE thread = worker_thread_start.load()(nullptr, worker_stack_size, worker_thread_body, arguments.get(),
                                 STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    // On a refusal the unique_ptr still owns the arguments and frees them, the claim included.
    if (thread == nullptr) return false;
    arguments.release();  // the thread owns them now
    // Closes only the handle; the thread runs on, and its end is awaited through the slot.
    CloseHandle(thread);
    return true;
}

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    Win32WindowState* state = window_state;
    if (state == nullptr) return DefWindowProcW(window, message, wparam, lparam);
    switch (message) {
    case WM_COMMAND:
        // The phase check makes a second Yes do nothing once removal has begun.
        if (LOWORD(wparam) == id_yes && state->phase == Phase::confirm) {
            state->start_requested = true;
            set_phase(window, *state, Phase::removing);
        } else if (LOWORD(wparam) == id_no) {
            // Goes through WM_CLOSE so that the phase check there applies to No as well.
            PostMessageW(window, WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_TIMER:
        if (wparam != progress_timer) break;
        refresh_progress(window, *state);
        return 0;
    // The returned brush paints the control's background and stays owned by the state. Transparent
    // text lets that background show behind the letters.
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wparam);
        SetBkMode(dc, TRANSPARENT);
        const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lparam));
        if (id == static_cast<int>(id_header) || id == static_cast<int>(id_title) ||
            id == static_cast<int>(id_subtitle)) {
            SetTextColor(dc, header_text_colour);
            return reinterpret_cast<LRESULT>(state->header_brush);
        }
        return reinterpret_cast<LRESULT>(state->body_brush);
    }
    case job_finished_message:
        if (!state->job_ended->load(std::memory_order_acquire)) return 0;
        // The last report may have come after the latest timer tick, so it is shown now. The phase
        // must then leave removing before WM_CLOSE is handled, or the close would be ignored.
        refresh_progress(window, *state);
        set_phase(window, *state, Phase::done);
        PostMessageW(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_DPICHANGED: {
        const std::uint32_t dpi = apply_dpi_change(window, wparam, *reinterpret_cast<const RECT*>(lparam));
        // New fonts, then their assignment to the controls, then the layout, all for the same new
        // DPI.
        update_fonts_for_dpi(*state, dpi);
        apply_control_fonts(window, *state);
        layout_controls(window, dpi, control_layout);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    }
    case WM_CLOSE:
        // While the job runs the window stays: closing it would not stop the removal.
        if (state->phase != Phase::removing) DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        KillTimer(window, progress_timer);
        state->delete_fonts();
        state->delete_brushes();
        // Makes GetMessageW return 0, which ends the loop in run_win32_window.
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// Without a window nobody can confirm: only a job that needs no confirmation runs.
void run_without_window(const UiRequest& request, JobSlot& slot, const Error& error)
{
    if (!request.auto_start) {
        log_warn("no window could be created (" + error.text() +
                 "); the uninstall needs the user's confirmation, so nothing is removed");
        return;
    }
    log_warn("no window could be created (" + error.text() + "); running the job without a window");
    // Nobody reads this record; it only gives the job a sink to report to.
    auto progress = std::make_shared<SharedProgress>();
    (void)start_uninstall_worker(slot, progress_sink(progress));
}

}  // namespace

void set_worker_thread_start(WorkerThreadStart start)
{
    // Null restores CreateThread, so the stored pointer can be called without a check.
    worker_thread_start.store(start != nullptr ? start : CreateThread);
}

bool run_win32_window(UiRequest request)
{
    init_common_controls();
    auto slot = make_job_slot(std::move(request.job));
    Win32WindowState state;
    state.progress = std::make_shared<SharedProgress>();
    update_fonts_for_dpi(state, USER_DEFAULT_SCREEN_DPI);
    state.header_brush = CreateSolidBrush(header_colour);
    state.body_brush = CreateSolidBrush(body_colour);
    // Must be set before the window is created, because creation already sends messages to
    // window_proc on this thread.
    window_state = &state;
    // Covers every return, including a failed creation, where no WM_DESTROY frees the fonts and
    // brushes.
    struct StateReset {
        Win32WindowState& state;
        ~StateReset()
        {
            state.delete_fonts();
            state.delete_brushes();
            window_state = nullptr;
        }
    } reset{state};

    Result<HWND> created = create_main_window(win32_window_class, window_proc, request.title, window_style,
                                              client_width, client_height, load_exe_icon());
    if (!created) {
        run_without_window(request, *slot, created.error());
        return false;
    }
    HWND window = *created;
    // Replaces the fonts made for the default DPI with ones for the DPI the window really has.
    update_fonts_for_dpi(state, size_window_for_dpi(window, client_width, client_height, window_style));

    const std::string lang(ui_language());
    create_child_control(window, "STATIC", "", WS_VISIBLE, id_header);
    create_child_control(window, "STATIC", request.title, WS_VISIBLE, id_title);
    create_child_control(window, "STATIC", request.subtitle, WS_VISIBLE, id_subtitle);
    // This and the progress controls start hidden; set_phase below shows the group that fits,
    // before the window itself appears.
    create_child_control(window, "STATIC", request.confirm, 0, id_confirm);
    create_child_control(window, PROGRESS_CLASSA, "", 0, id_progress);
    create_child_control(window, "STATIC", "", 0, id_status);
    create_child_control(window, "BUTTON", tr(lang, "uninstall.yes"), WS_TABSTOP | BS_DEFPUSHBUTTON, id_yes);
    create_child_control(window, "BUTTON", tr(lang, "uninstall.no"), WS_TABSTOP | BS_PUSHBUTTON, id_no);
    apply_control_fonts(window, state);
    layout_controls(window, state.dpi, control_layout);

    if (request.auto_start) {
        state.start_requested = true;
        set_phase(window, state, Phase::removing);
    } else {
        set_phase(window, state, Phase::confirm);
    }
    ShowWindow(window, SW_SHOW);

    bool worker_started = false;
    MSG message;
    // Ends on WM_QUIT, which gives 0, and on an error, which gives -1.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        if (state.start_requested && !worker_started) {
            // Set before the attempt, so a refused start is not tried again on the next message.
            worker_started = true;
            if (!start_worker_thread(slot, state, window)) {
                // Without a worker the job cannot run; tell the user and let the window close.
                log_error("could not start the uninstall worker: " + last_system_error().text());
                // Leaving the removing phase is what lets the WM_CLOSE posted next destroy the
                // window.
                set_phase(window, state, Phase::done);
                PostMessageW(window, WM_CLOSE, 0, 0);
            }
        }
    }
    // The loop ends after the job's end unless something else quit it (a WM_QUIT that any
    // program may post to this thread): the process must not end under the running job.
    wait_for_workers(*slot);
    // True means that the window was created, not that the job ran: No or a refused worker ends
    // here too.
    return true;
}

}  // namespace darvane
