#include "elevation/elevation_win32.h"

// after windows.h, which they need
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <string>

#include "elevation/elevation.h"
#include "error/system_error_win32.h"
#include "i18n/ui_language.h"
#include "log/logger.h"
#include "process/exe_path_win32.h"

namespace darvane {
namespace {

// The shell's results of 32 or less are failures; greater ones mean it started the program.
constexpr INT_PTR last_shell_failure = 32;

// Waits for an overlapped operation on `pipe` to end; `extra` (when given) ends the wait early,
// in which case the operation is cancelled and waited for before returning. The count is
// written to `bytes`; false with the last error set when the operation failed, or
// ERROR_PROCESS_ABORTED when `extra` came first.
bool finish_overlapped(HANDLE pipe, OVERLAPPED& overlapped, DWORD& bytes, HANDLE extra = nullptr)
{
    if (extra != nullptr) {
        const HANDLE waits[] = {overlapped.hEvent, extra};
        // The pipe's event comes first, so a connection that came with the worker's end counts.
        const DWORD which = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
        if (which != WAIT_OBJECT_0) {
            const DWORD reason = which == WAIT_OBJECT_0 + 1 ? ERROR_PROCESS_ABORTED : GetLastError();
            CancelIoEx(pipe, &overlapped);
            // Finished after all while being cancelled: it counts.
            if (GetOverlappedResult(pipe, &overlapped, &bytes, TRUE)) return true;
            SetLastError(reason);
            return false;
        }
    }
    return GetOverlappedResult(pipe, &overlapped, &bytes, TRUE) != FALSE;
}

Error launch_failed(INT_PTR code)
{
    return Error("elevation cancelled or failed (code " + std::to_string(code) + ")");
}

Result<unique_handle> new_event()
{
    unique_handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!event) return last_system_error().context("CreateEventW failed");
    return event;
}

std::string exit_code_text(HANDLE process)
{
    DWORD code = 0;
    if (!GetExitCodeProcess(process, &code)) return "unknown";
    return std::to_string(code);
}

// Waits until a client connects, or until `worker` ends without connecting, which is an error.
Result<void> wait_for_client(HANDLE server, HANDLE worker)
{
    Result<unique_handle> connected = new_event();
    if (!connected) return std::move(connected).error();
    OVERLAPPED overlapped{};
    overlapped.hEvent = connected->get();
    if (ConnectNamedPipe(server, &overlapped)) return {};
    const DWORD code = GetLastError();
    // A client that came before the wait is connected already; one that came and closed its
    // end again (a worker that failed at once) has left its lines in the pipe to be read.
    if (code == ERROR_PIPE_CONNECTED || code == ERROR_NO_DATA) return {};
    if (code != ERROR_IO_PENDING) return system_error(code);
    DWORD ignored = 0;
    if (finish_overlapped(server, overlapped, ignored, worker)) return {};
    if (GetLastError() == ERROR_PROCESS_ABORTED)
        return Error("the elevated worker ended before connecting (exit code " + exit_code_text(worker) + ")");
    return last_system_error();
}

}  // namespace

bool is_admin()
{
    return IsUserAnAdmin() != FALSE;
}

Result<unique_file_handle> create_worker_pipe(std::string_view pipe_name)
{
    unique_file_handle pipe(CreateNamedPipeW(
        to_wide(pipe_name).c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE | FILE_FLAG_OVERLAPPED,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, worker_pipe_buffer_size,
        worker_pipe_buffer_size, static_cast<DWORD>(worker_pipe_wait.count()), nullptr));
    DWORD code = pipe ? ERROR_SUCCESS : GetLastError();
    // Where the first-instance flag is not honoured (Wine), a pipe that someone else made is
    // joined as one more instance: it is refused as the flag would refuse it.
    DWORD instances = 0;
    if (pipe && (!GetNamedPipeHandleStateW(pipe.get(), nullptr, &instances, nullptr, nullptr, nullptr, 0) ||
                 instances != 1)) {
        pipe.reset();
        code = ERROR_ACCESS_DENIED;
    }
    if (!pipe) return Error("CreateNamedPipeW failed: " + system_error_text(code), code);
    return pipe;
}

Result<void> accept_worker_pipe(HANDLE server, HANDLE worker)
{
    const DWORD expected = GetProcessId(worker);
    for (;;) {
        Result<void> connected = wait_for_client(server, worker);
        if (!connected) return connected;
        ULONG client = 0;
        if (!GetNamedPipeClientProcessId(server, &client))
            return last_system_error().context("GetNamedPipeClientProcessId failed");
        if (client == expected) return {};
        // Someone else got in first: it is cut off and the wait goes on for the launched copy.
        log_warn("worker pipe: disconnected process " + std::to_string(client) + ", which is not the elevated worker " +
                 std::to_string(expected));
        if (!DisconnectNamedPipe(server)) return last_system_error().context("DisconnectNamedPipe failed");
    }
}

Result<std::size_t> read_worker_pipe(HANDLE server, std::span<char> buffer, HANDLE event)
{
    unique_handle own_event;
    if (event == nullptr) {
        Result<unique_handle> made = new_event();
        if (!made) return std::move(made).error();
        own_event = std::move(made).value();
        event = own_event.get();
    }
    OVERLAPPED overlapped{};
    overlapped.hEvent = event;
    const DWORD size = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), MAXDWORD));
    if (size == 0) return std::size_t{0};
    DWORD read = 0;
    bool ok = false;
    // An empty write by the client completes a read with nothing; only the closed end is the end.
    do {
        ok = ReadFile(server, buffer.data(), size, nullptr, &overlapped) != FALSE;
        if (ok || GetLastError() == ERROR_IO_PENDING) ok = finish_overlapped(server, overlapped, read);
    } while (ok && read == 0);
    if (ok) return std::size_t{read};
    const DWORD code = GetLastError();
    // The client closed its end (or never had one left): the end of the stream.
    if (code == ERROR_BROKEN_PIPE || code == ERROR_PIPE_NOT_CONNECTED) return std::size_t{0};
    return system_error(code);
}

Result<unique_file_handle> connect_worker_pipe(std::string_view pipe_name)
{
    const std::optional<std::uint32_t> owner = elevation_pipe_process_id(pipe_name);
    if (!owner) return Error("not a worker pipe name: " + std::string(pipe_name));
    const std::wstring name = to_wide(pipe_name);
    // Its result is not needed: opening the pipe says what went wrong.
    WaitNamedPipeW(name.c_str(), static_cast<DWORD>(worker_pipe_wait.count()));
    // Identification only: whoever serves the pipe may learn who this process is, never act
    // with its (administrator's) rights.
    unique_file_handle pipe(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                        SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
    if (!pipe) return last_system_error();

    ULONG server = 0;
    if (!GetNamedPipeServerProcessId(pipe.get(), &server))
        return last_system_error().context("GetNamedPipeServerProcessId failed");
    if (server != *owner)
        return Error("the worker pipe's server is process " + std::to_string(server) + ", not the main process " +
                     std::to_string(*owner));
    return pipe;
}

Result<unique_handle> launch_elevated_worker(std::string_view pipe_name)
{
    Result<std::filesystem::path> exe = current_exe_path();
    if (!exe) return std::move(exe).error();
    return launch_elevated(*exe, elevated_worker_parameters(pipe_name, ui_language()));
}

Result<unique_handle> launch_elevated(const std::filesystem::path& program, std::string_view parameters)
{
    const std::wstring wide_parameters = to_wide(parameters);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // The process is kept to check the pipe's client against; the program shows its own
    // error, so the shell shows none.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = nullptr;
    info.lpVerb = L"runas";
    info.lpFile = program.c_str();
    info.lpParameters = wide_parameters.c_str();
    info.lpDirectory = nullptr;
    info.nShow = SW_SHOWNORMAL;
    const bool started = ShellExecuteExW(&info) != FALSE;
    const DWORD last_error = GetLastError();
    unique_handle process(info.hProcess);
    const INT_PTR result = reinterpret_cast<INT_PTR>(info.hInstApp);
    if (!started) {
        // The shell's own code when it gave one (5 when the user declined), else the system's.
        const INT_PTR code = result > 0 && result <= last_shell_failure ? result : static_cast<INT_PTR>(last_error);
        return launch_failed(code);
    }
    return shell_launch_outcome(result, std::move(process));
}

Result<unique_handle> shell_launch_outcome(INT_PTR shell_result, unique_handle process)
{
    if (shell_result <= last_shell_failure) return launch_failed(shell_result);
    // Without its process the copy's connection could not be checked: no launch to go on with.
    if (!process) return std::move(launch_failed(shell_result)).context("no process to check the pipe's client against");
    return process;
}

}  // namespace darvane
