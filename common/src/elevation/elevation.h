#pragma once
// The plain half of elevation: the worker pipe's name, the elevated copy's parameters, the
// access-denied test and the error that stands for a launch that did not happen. The Win32
// half (administrator test, the pipe's two ends, the launch through the consent prompt) is in
// elevation_win32.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "error/error.h"

namespace darvane {

// The system's error code for "access denied" (ERROR_ACCESS_DENIED).
inline constexpr std::uint32_t access_denied_code = 5;

// True only when the error's cause came from a system call that answered access denied.
bool is_access_denied(const Error& error);

// "\\.\pipe\darvane-elevation-<process id>": one pipe per main process, named after it.
std::string elevation_pipe_name(std::uint32_t process_id);

// The main process's id that `pipe_name` carries; nothing when the name is not one that
// elevation_pipe_name makes.
std::optional<std::uint32_t> elevation_pipe_process_id(std::string_view pipe_name);

// The elevated copy's parameters: --elevated-worker <pipe name> --lang <lang>, each value
// quoted by the rules the copy's command-line parser reads back.
std::string elevated_worker_parameters(std::string_view pipe_name, std::string_view lang);

// The elevated worker was not started: the user declined the consent prompt or the launch
// failed. The caller recognises it by its sort (is_uac_cancelled), never by its text.
struct UacCancelledError {
    static constexpr ErrorKind kind{"UacCancelledError"};
    static constexpr std::string_view text = "UAC elevation was cancelled";

    Error error() const { return Error(kind, std::string(text)); }
};

bool is_uac_cancelled(const Error& error);

}  // namespace darvane
