// The component window of the uninstaller on the element layer: the confirmation, the progress
// of the job and, when the job could not be started, the error, in one component `Uninstaller`.
// The job runs on a callback of the system thread pool; a tick sleeper and a close sleeper on
// the pool, and the worker itself, reach the component only by sending it a message.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "elements/component.h"
#include "ui/progress_record.h"

namespace darvane {

enum class UninstallerMsgKind : int { start = 0, cancel = 1, tick = 2, finished = 3, close = 4 };

struct UninstallerMsg {
    UninstallerMsgKind kind;
    // Finished only: the error of the worker, if any.
    std::optional<std::string> error;
};

// What the worker leaves for the component: whether it has really finished, and its error. It is
// written before the worker sends Finished, so that only the worker's own Finished counts.
struct WorkerOutcome {
    std::atomic<bool> finished{false};
    std::optional<std::string> error;
};

struct UninstallerProps {
    std::string title;
    std::string subtitle;
    std::string confirm;
    bool auto_start = false;
};

enum : int { phase_confirm = 0, phase_removing = 1, phase_error = 2 };

struct UninstallerState {
    std::string title;
    std::string subtitle;
    std::string confirm;
    std::string label;
    std::uint64_t done = 0;
    std::uint64_t total = 0;
    std::string error;
    std::shared_ptr<SharedProgress> progress;
    bool window_hooked = false;
    int phase = phase_confirm;
    // The outcome of the worker that start_worker submitted; empty before and once acted on.
    std::shared_ptr<WorkerOutcome> outcome;
};

struct Uninstaller {
    using State = UninstallerState;
    using Msg = UninstallerMsg;
    static State mount(elements::Context& context);
    static void update(State& state, Msg message, elements::Context& context);
    static elements::Element view(const State& state);
};

// The buttons' control ids in a window.
inline constexpr int yes_button_id = IDYES;
inline constexpr int no_button_id = IDNO;
inline constexpr int ok_button_id = IDOK;

// The values that run_ui hands to the component through the UI thread, before it is mounted.
void set_uninstaller_props(std::optional<UninstallerProps> props);
void set_worker_slot(std::shared_ptr<JobSlot> slot);
// True while the worker slot still holds the job slot (start_worker has not taken it).
bool worker_slot_filled();

// True while the job runs: the window then ignores close requests.
bool close_blocked();
void set_close_blocked(bool blocked);

// The window handle cached on first use (GetActiveWindow; a null result is not cached), and
// its centring on the launch monitor, done once.
HWND cached_active_window();
void center_active_window_once();
// Forgets the cached window and the centred-once flag.
void reset_active_window();

inline constexpr UINT_PTR close_guard_subclass_id = 88594;
LRESULT CALLBACK close_guard_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                                  DWORD_PTR data);

// Hands the worker slot's job slot to a worker on the thread pool, once. When the pool refuses
// it, the job stays in both slots (it has not started) and the layer's run fails.
void start_worker(UninstallerState& state, elements::Context& context);
void schedule_tick(elements::Context& context);

// How the component submits its callbacks; TrySubmitThreadpoolCallback unless a test puts a
// refusing one in its place. A refused submission fails the layer's run.
using ThreadPoolSubmit = BOOL(WINAPI*)(PTP_SIMPLE_CALLBACK, PVOID, PTP_CALLBACK_ENVIRON);
void set_thread_pool_submit(ThreadPoolSubmit submit);

// The status line of the removing phase: "37%   label", or the label alone while total is 0;
// and the bar's value out of 100.
double progress_percent(std::uint64_t done, std::uint64_t total);
std::string status_text(std::uint64_t done, std::uint64_t total, const std::string& label);

}  // namespace darvane
