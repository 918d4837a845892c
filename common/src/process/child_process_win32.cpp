#include "process/child_process_win32.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "error/system_error_win32.h"
#include "error/utf.h"
#include "process/command_line.h"

namespace darvane {
namespace {

// The exit code a terminated child reports.
constexpr UINT terminated_exit_code = 1;
// The least buffer of the input pipe, whatever the announced size.
constexpr std::size_t least_input_buffer = 4096;
constexpr std::size_t most_input_buffer = 1 << 20;

}  // namespace

Result<child_process> child_process::start(const std::filesystem::path& program, std::span<const std::string> arguments,
                                           std::size_t input_size)
{
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    const auto buffer = static_cast<DWORD>(std::clamp(input_size, least_input_buffer, most_input_buffer));
    if (!CreatePipe(&read_end, &write_end, &inheritable, buffer))
        return last_system_error().context("create stdin pipe");
    unique_file_handle child_input(read_end);
    unique_file_handle parent_input(write_end);
    // Only the child's end is inherited: a child holding the parent's end would never read the
    // end of its input.
    if (!SetHandleInformation(parent_input.get(), HANDLE_FLAG_INHERIT, 0))
        return last_system_error().context("create stdin pipe");

    unique_file_handle null_device(CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!null_device) return last_system_error().context("open the null device");

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = child_input.get();
    startup.hStdOutput = null_device.get();
    startup.hStdError = null_device.get();

    std::wstring command_line = to_wide(build_command_line(path_to_utf8(program), arguments));
    PROCESS_INFORMATION started{};
    // The program is named on its own too, so that the system never searches for it by the
    // first word of the command line.
    if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &started))
        return last_system_error();
    unique_handle thread(started.hThread);

    child_process child;
    child.process_.reset(started.hProcess);
    child.input_ = std::move(parent_input);
    return child;
}

Result<void> child_process::write_input_and_close(std::string_view bytes)
{
    const unique_file_handle input = std::move(input_);
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(input.get(), bytes.data(), chunk, &written, nullptr)) return last_system_error();
        bytes.remove_prefix(written);
    }
    return {};
}

Result<std::optional<std::uint32_t>> child_process::exit_code() const
{
    switch (WaitForSingleObject(process_.get(), 0)) {
    case WAIT_TIMEOUT:
        return std::optional<std::uint32_t>();
    case WAIT_OBJECT_0: {
        DWORD code = 0;
        if (!GetExitCodeProcess(process_.get(), &code)) return last_system_error();
        return std::optional<std::uint32_t>(code);
    }
    default:
        return last_system_error();
    }
}

void child_process::terminate_and_wait()
{
    TerminateProcess(process_.get(), terminated_exit_code);
    WaitForSingleObject(process_.get(), INFINITE);
}

}  // namespace darvane
