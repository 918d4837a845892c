#pragma once
// A program started by the uninstaller as a child: its command line quoted argument by argument,
// its standard input a pipe that the parent writes once and closes, its standard output and
// error the null device, no console window. The owner ends nothing by itself: the caller decides
// whether to wait for the child or stop it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "error/error.h"
#include "error/unique_handle_win32.h"

namespace darvane {

class child_process {
public:
    // Starts `program` with `arguments`; the environment and the current directory are this
    // process's. `input_size` is the size of what will be written to the child's standard
    // input, so that the pipe can take it whole while the child starts.
    static Result<child_process> start(const std::filesystem::path& program, std::span<const std::string> arguments,
                                       std::size_t input_size = 0);

    // Writes `bytes` whole to the child's standard input, then closes the parent's end so that
    // the child reads the end of the file. The pipe is closed also when the write fails.
    Result<void> write_input_and_close(std::string_view bytes);

    // The exit code once the child has ended, nothing while it runs; asks without waiting.
    Result<std::optional<std::uint32_t>> exit_code() const;

    // Ends the child at once and waits until it has gone; both steps' errors are ignored.
    void terminate_and_wait();

    HANDLE process() const { return process_.get(); }

private:
    unique_handle process_;
    unique_file_handle input_;
};

}  // namespace darvane
