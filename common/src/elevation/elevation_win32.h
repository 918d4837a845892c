#pragma once
// Elevation through the consent prompt and the worker pipe between the main process (server
// end) and its elevated copy (client end). Each end makes sure of its peer: the server end is
// the first and only instance of its name, the main process accepts only the copy it launched,
// and the copy talks only to the main process whose id the pipe's name carries.

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

#include "error/error.h"
#include "error/unique_handle_win32.h"

namespace darvane {

// How long the elevated copy waits for the pipe to be free, and the pipe's buffers each way.
inline constexpr std::chrono::milliseconds worker_pipe_wait{5000};
inline constexpr DWORD worker_pipe_buffer_size = 8192;

// True when the shell reports the current user as an administrator.
bool is_admin();

// The server end: duplex, bytes, one instance, made by this process. A pipe of that name that
// another process made first is refused ("CreateNamedPipeW failed: Access is denied. (5)"),
// never joined. The end is opened for overlapped I/O so that accept_worker_pipe can watch the
// launched copy too; read it only through read_worker_pipe.
Result<unique_file_handle> create_worker_pipe(std::string_view pipe_name);

// Waits until `worker` (the launched copy's process) connects, or until it ends without
// connecting, which is an error. A client that connected before the wait counts, even one that
// has closed its end since. A client that is not `worker` is disconnected with a warning in the
// log, and the wait goes on.
Result<void> accept_worker_pipe(HANDLE server, HANDLE worker);

// Reads what has arrived on the server end into `buffer`, waiting for at least one byte; 0 once
// the client has closed its end. `event` (a manual-reset event), when given, serves the wait,
// so that a reader of many small lines does not make one for each read.
Result<std::size_t> read_worker_pipe(HANDLE server, std::span<char> buffer, HANDLE event = nullptr);

// The client end, after waiting up to worker_pipe_wait for the pipe. The pipe's server must be
// the process whose id the name carries, and it may identify this process but not act as it.
Result<unique_file_handle> connect_worker_pipe(std::string_view pipe_name);

// Starts this program again with administrator rights, through the consent prompt, as the
// elevated worker of `pipe_name` in the current UI language. Returns the started process once
// the shell has started it, or "elevation cancelled or failed (code N)" with the shell's code
// (5 when the user declined); it does not wait for the copy to connect.
Result<unique_handle> launch_elevated_worker(std::string_view pipe_name);

// The same launch of any program with its parameters.
Result<unique_handle> launch_elevated(const std::filesystem::path& program, std::string_view parameters);

// What a launch comes to once the shell has answered with `shell_result` (32 or less: it did
// not start the program) and, perhaps, the started process.
Result<unique_handle> shell_launch_outcome(INT_PTR shell_result, unique_handle process);

}  // namespace darvane
