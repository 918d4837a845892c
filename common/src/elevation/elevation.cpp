/*
 * Builds the pipe name and the command line for an elevated worker, gets the process id back out
 * of such a name, and tells two kinds of error apart, by system code or by error type.
 */
#include "elevation/elevation.h"

#include <charconv>

#include "process/command_line.h"

namespace darvane {
namespace {

// Both the writer and the parser of the name use this prefix, so changing it keeps them in step.
constexpr std::string_view pipe_name_prefix = "\\\\.\\pipe\\darvane-elevation-";

}  // namespace

bool is_access_denied(const Error& error)
{
    return error.system_code() == access_denied_code;
}

std::string elevation_pipe_name(std::uint32_t process_id)
{
    return std::string(pipe_name_prefix) + std::to_string(process_id);
}

std::optional<std::uint32_t> elevation_pipe_process_id(std::string_view pipe_name)
{
    if (!pipe_name.starts_with(pipe_name_prefix)) return std::nullopt;
    const std::string_view digits = pipe_name.substr(pipe_name_prefix.size());
    // Only the decimal form that elevation_pipe_name writes: no sign, no leading zero, no rest.
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
    std::uint32_t id = 0;
    const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // Both checks are needed: "4294967296" overflows 32 bits and sets the status, while "12x"
    // parses as 12 without error but stops before the x.
    if (status != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return id;
}

std::string elevated_worker_parameters(std::string_view pipe_name, std::string_view lang)
{
    return "--elevated-worker " + quote_argument(pipe_name) + " --lang " + quote_argument(lang);
}

bool is_uac_cancelled(const Error& error)
{
    return error.is(UacCancelledError::kind);
}

}  // namespace darvane
