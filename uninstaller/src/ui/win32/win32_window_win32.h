// The plain Win32 window of the uninstaller: a header with the title and subtitle, the
// confirmation question with Yes and No, then a progress bar and a status line while one
// worker thread runs the request's job. It closes by itself when the job has ended.
#pragma once

#include <windows.h>

#include <cstdint>

#include "ui/ui_request.h"

namespace darvane {

inline constexpr const char* win32_window_class = "UninstallerWnd";
// Posted by the worker when the job has returned.
inline constexpr UINT job_finished_message = WM_APP + 2;

// The controls' ids.
enum : std::uint32_t {
    id_title = 1001,
    id_subtitle = 1002,
    id_header = 1003,
    id_confirm = 1004,
    id_yes = 1005,
    id_no = 1006,
    id_progress = 1007,
    id_status = 1008,
};

// Shows the window and runs its message loop on the calling thread until it is destroyed, and
// returns once the job that its worker runs has returned. False when the window could not be
// created: then a job with auto_start has run on the calling thread without a window, and any
// other job not at all.
bool run_win32_window(UiRequest request);

// How the window starts its worker thread; CreateThread unless a test puts a refusing one in its
// place. A refusal leaves the job unrun and the window closes.
using WorkerThreadStart = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE, LPVOID, DWORD, LPDWORD);
void set_worker_thread_start(WorkerThreadStart start);

}  // namespace darvane
