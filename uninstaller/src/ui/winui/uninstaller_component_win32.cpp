#include "ui/winui/uninstaller_component_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "error/system_error_win32.h"
#include "i18n/translations.h"
#include "i18n/ui_language.h"
#include "window/window_win32.h"

namespace darvane {
namespace {

using namespace elements;

constexpr DWORD tick_period_ms = 50;
constexpr DWORD close_delay_ms = 150;

// Filled by run_ui before the component is mounted and emptied after the run, and read by the
// component, all on the UI thread. (Not thread_local: a thread-local with a destructor is freed
// twice at the end of a thread in this toolchain's static runtime.)
std::optional<UninstallerProps> props_slot;
std::shared_ptr<JobSlot> worker_slot;

std::atomic<bool> close_is_blocked{false};
std::atomic<HWND> active_window{nullptr};
std::atomic<bool> window_centred{false};
std::atomic<ThreadPoolSubmit> submit_callback{TrySubmitThreadpoolCallback};

using Send = Sender<UninstallerMsg>;

struct SleeperArguments {
    Send send;
};

struct WorkerArguments {
    WorkerClaim claim;
    ProgressSink sink;
    std::shared_ptr<WorkerOutcome> outcome;
    Send send;
};

VOID CALLBACK tick_callback(PTP_CALLBACK_INSTANCE, PVOID parameter)
{
    std::unique_ptr<SleeperArguments> arguments(static_cast<SleeperArguments*>(parameter));
    Sleep(tick_period_ms);
    arguments->send(UninstallerMsg{UninstallerMsgKind::tick, std::nullopt});
}

VOID CALLBACK close_callback(PTP_CALLBACK_INSTANCE, PVOID parameter)
{
    std::unique_ptr<SleeperArguments> arguments(static_cast<SleeperArguments*>(parameter));
    Sleep(close_delay_ms);
    arguments->send(UninstallerMsg{UninstallerMsgKind::close, std::nullopt});
}

VOID CALLBACK worker_callback(PTP_CALLBACK_INSTANCE, PVOID parameter)
{
    std::unique_ptr<WorkerArguments> arguments(static_cast<WorkerArguments*>(parameter));
    Result<void> ran = start_uninstall_worker(arguments->claim.slot(), arguments->sink);
    if (!ran) arguments->outcome->error = ran.error().text();
    // Released before the message, so that the component sees the outcome with it.
    arguments->outcome->finished.store(true, std::memory_order_release);
    arguments->send(UninstallerMsg{UninstallerMsgKind::finished, arguments->outcome->error});
}

// Hands `arguments` to a callback of the system thread pool; a refusal fails the layer's run.
// Whether the pool took them.
template <typename Arguments>
bool submit(PTP_SIMPLE_CALLBACK callback, std::unique_ptr<Arguments> arguments, const char* what, Context& context)
{
    if (submit_callback.load()(callback, arguments.get(), nullptr)) {
        arguments.release();  // the callback owns them now
        return true;
    }
    context.fail(std::string("the thread pool refused the ") + what + " callback: " + last_system_error().text());
    return false;
}

void submit_close(Context& context)
{
    submit(close_callback, std::make_unique<SleeperArguments>(SleeperArguments{context.sender<UninstallerMsg>()}),
           "close", context);
}

void copy_progress(UninstallerState& state)
{
    const ProgressRecord record = read_progress(*state.progress);
    state.label = record.label;
    state.done = record.done;
    state.total = record.total;
}

// Caches `window` when no window is cached yet (a null one is not cached); the cached one. The
// first window cached stays, should two threads race here.
HWND cache_window(HWND window)
{
    HWND cached = nullptr;
    if (window == nullptr || active_window.compare_exchange_strong(cached, window)) return window;
    return cached;
}

void hook_window(UninstallerState& state, const Context& context)
{
    HWND window = cached_active_window();
    // A window that has not become the active one (another program holds the foreground) must
    // be guarded all the same, or closing it would end the process halfway through the removal:
    // the runner's own window stands in for the active one.
    if (window == nullptr) window = cache_window(static_cast<HWND>(context.native_window()));
    if (window == nullptr) return;
    SetWindowSubclass(window, close_guard_proc, close_guard_subclass_id, 0);
    center_active_window_once();
    state.window_hooked = true;
}

void finish(UninstallerState& state, Context& context)
{
    // Only the outcome that the worker left counts; a Finished from anywhere else, before the
    // worker has ended or after its end was acted on, changes nothing.
    if (!state.outcome || !state.outcome->finished.load(std::memory_order_acquire)) return;
    const std::optional<std::string> error = state.outcome->error;
    state.outcome.reset();
    if (error) {
        set_close_blocked(false);
        state.error = *error;
        state.phase = phase_error;
        return;
    }
    copy_progress(state);
    set_close_blocked(false);
    submit_close(context);
}

Element sized(Element element, std::optional<int> width, std::optional<int> height = std::nullopt)
{
    element.width = width;
    element.height = height;
    return element;
}

Element action(const std::string& label, UninstallerMsgKind kind, int width, ButtonStyle style, int id)
{
    return with(button(label, UninstallerMsg{kind, std::nullopt}), [&](Element& e) {
        e.width = width;
        e.style = style;
        e.control_id = id;
    });
}

Element wrapped(std::string text, double size = 14, int weight = 400)
{
    return with(text_block(std::move(text), size, weight), [](Element& e) { e.wrap = true; });
}

Element body_of(const UninstallerState& state, const std::string& lang)
{
    switch (state.phase) {
    case phase_removing:
        return stack_panel(Orientation::vertical, 16,
                           {progress_bar(0, 100, progress_percent(state.done, state.total)),
                            sized(wrapped(status_text(state.done, state.total, state.label)), std::nullopt, 48)});
    case phase_error:
        return stack_panel(Orientation::vertical, 10,
                           {text_block(tr(lang, "uninstall.fatal_caption"), 14, 600), wrapped(state.error)});
    default:
        return scroll_viewer(wrapped(state.confirm));
    }
}

std::vector<Element> buttons_of(const UninstallerState& state, const std::string& lang)
{
    switch (state.phase) {
    case phase_confirm:
        return {action(tr(lang, "uninstall.yes"), UninstallerMsgKind::start, 140, ButtonStyle::accent, yes_button_id),
                action(tr(lang, "uninstall.no"), UninstallerMsgKind::cancel, 110, ButtonStyle::standard, no_button_id)};
    case phase_error:
        return {action("OK", UninstallerMsgKind::cancel, 110, ButtonStyle::accent, ok_button_id)};
    default:
        return {};
    }
}

}  // namespace

void set_uninstaller_props(std::optional<UninstallerProps> props)
{
    props_slot = std::move(props);
}

void set_worker_slot(std::shared_ptr<JobSlot> slot)
{
    worker_slot = std::move(slot);
}

bool worker_slot_filled()
{
    return worker_slot != nullptr;
}

bool close_blocked()
{
    return close_is_blocked.load();
}

void set_close_blocked(bool blocked)
{
    close_is_blocked.store(blocked);
}

HWND cached_active_window()
{
    if (HWND cached = active_window.load()) return cached;
    return cache_window(GetActiveWindow());
}

void center_active_window_once()
{
    HWND window = cached_active_window();
    if (window == nullptr || window_centred.exchange(true)) return;
    place_window_on_monitor(window);
}

void reset_active_window()
{
    active_window.store(nullptr);
    window_centred.store(false);
}

LRESULT CALLBACK close_guard_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_CLOSE && close_blocked()) return 0;
    return DefSubclassProc(window, message, wparam, lparam);
}

void set_thread_pool_submit(ThreadPoolSubmit submit)
{
    submit_callback.store(submit != nullptr ? submit : TrySubmitThreadpoolCallback);
}

double progress_percent(std::uint64_t done, std::uint64_t total)
{
    if (total == 0) return 0;
    return std::min(static_cast<double>(done) / static_cast<double>(total), 1.0) * 100;
}

std::string status_text(std::uint64_t done, std::uint64_t total, const std::string& label)
{
    if (total == 0) return label;
    const auto whole = static_cast<long long>(std::floor(progress_percent(done, total)));
    return std::to_string(whole) + "%   " + label;
}

void start_worker(UninstallerState& state, Context& context)
{
    if (!worker_slot) return;
    set_close_blocked(true);
    state.phase = phase_removing;
    state.outcome = std::make_shared<WorkerOutcome>();
    if (submit(worker_callback,
               std::make_unique<WorkerArguments>(WorkerArguments{WorkerClaim(worker_slot), progress_sink(state.progress),
                                                                 state.outcome, context.sender<UninstallerMsg>()}),
               "worker", context)) {
        // Handed to the worker: the job is started at most once.
        worker_slot = nullptr;
        return;
    }
    // Refused: no worker has the job, which stays in the worker slot and in its job slot, so that
    // run_ui sees it has not started and the Win32 window runs it.
    set_close_blocked(false);
    state.outcome.reset();
}

void schedule_tick(Context& context)
{
    submit(tick_callback, std::make_unique<SleeperArguments>(SleeperArguments{context.sender<UninstallerMsg>()}),
           "tick", context);
}

UninstallerState Uninstaller::mount(Context& context)
{
    UninstallerState state;
    state.progress = std::make_shared<SharedProgress>();
    if (!props_slot) {
        context.fail("the uninstaller component was mounted without its props");
        return state;
    }
    state.title = props_slot->title;
    state.subtitle = props_slot->subtitle;
    state.confirm = props_slot->confirm;
    state.phase = props_slot->auto_start ? phase_removing : phase_confirm;
    if (props_slot->auto_start) start_worker(state, context);
    schedule_tick(context);
    return state;
}

void Uninstaller::update(UninstallerState& state, UninstallerMsg message, Context& context)
{
    if (!state.window_hooked) hook_window(state, context);
    switch (message.kind) {
    case UninstallerMsgKind::start:
        start_worker(state, context);
        break;
    case UninstallerMsgKind::cancel:
        set_close_blocked(false);
        context.close_window();
        break;
    case UninstallerMsgKind::tick:
        copy_progress(state);
        schedule_tick(context);
        break;
    case UninstallerMsgKind::finished:
        finish(state, context);
        break;
    case UninstallerMsgKind::close:
        context.close_window();
        break;
    }
}

Element Uninstaller::view(const UninstallerState& state)
{
    const std::string lang(ui_language());
    Element header = stack_panel(Orientation::vertical, 4, {text_block(state.title, 28, 600), text_block(state.subtitle, 14)});
    Element buttons = with(stack_panel(Orientation::horizontal, 10, buttons_of(state, lang)),
                           [](Element& e) { e.horizontal = Alignment::end; });
    return window(state.title, 600, 360,
                  grid({RowHeight::automatic(), RowHeight::automatic(), RowHeight::star(), RowHeight::automatic()},
                       {title_bar(state.title),
                        with(border(std::move(header)), [](Element& e) { e.padding = {24, 12, 24, 4}; }),
                        with(border(body_of(state, lang)),
                             [](Element& e) {
                                 e.margin = {24, 12, 24, 12};
                                 e.padding = uniform(16);
                                 e.corner_radius = 8;
                                 e.border_thickness = 1;
                             }),
                        with(border(std::move(buttons)), [](Element& e) {
                            e.height = 56;
                            e.padding = {24, 0, 24, 24};
                        })}));
}

}  // namespace darvane
