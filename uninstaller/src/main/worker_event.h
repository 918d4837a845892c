#pragma once
// The events that the elevated worker sends back to the main process over the worker pipe, one
// compact JSON object per line, tagged by "type":
//   {"type":"progress","done":4,"total":12,"name":"bin\\tool.dll"}
//   {"type":"done"}
//   {"type":"error","msg":"..."}
// The writer and the reader here are plain text; the pipe's ends are in worker_pipe_win32.h.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "error/error.h"
#include "main/progress.h"

namespace darvane {

struct WorkerEvent {
    // One progress event of the removal sequence; `name` is its step name.
    struct Progress {
        std::uint64_t done = 0;
        std::uint64_t total = 0;
        std::string name;
        bool operator==(const Progress&) const = default;
    };
    // The run has finished and the finalize copy is started.
    struct Done {
        bool operator==(const Done&) const = default;
    };
    // The run failed; `msg` is the error with its whole context chain.
    struct Error {
        std::string msg;
        bool operator==(const Error&) const = default;
    };

    std::variant<Progress, Done, Error> event;
    bool operator==(const WorkerEvent&) const = default;
};

// The event's line, its line feed included. Text that is not UTF-8 cannot be written.
Result<std::string> worker_event_line(const WorkerEvent& event);

// One line without its line feed. Members may come in any order and unknown ones are ignored;
// "type" and the variant's members are required, done and total are unsigned 64-bit integers.
Result<WorkerEvent> parse_worker_event(std::string_view line);

// The lines of a byte stream: bytes go in as they arrive, whole lines come out without their
// line feed; what follows the last line feed waits for the next bytes.
class worker_line_buffer {
public:
    // A line longer than this is refused rather than kept growing.
    static constexpr std::size_t max_line_bytes = 1024 * 1024;

    void append(std::string_view bytes) { pending_.append(bytes); }
    // The next whole line, nothing when no line feed has come yet, or the error of a line that
    // grew past max_line_bytes.
    Result<std::optional<std::string>> next_line();

private:
    std::string pending_;
};

// Reads into the buffer it is given; the number of bytes, 0 at the end of the stream.
using worker_stream_read = std::function<Result<std::size_t>(std::span<char>)>;

// The main process's side of the events: reads lines until "done" (success) or "error" (an
// error whose text is its msg), passing each progress event to `progress` as it was received.
// A read error, a line that is not UTF-8 or not an event ends it under "pipe read error"; the
// end of the stream before the last event (a cut-off line included) is "elevated worker exited
// unexpectedly".
Result<void> read_worker_events(const worker_stream_read& read, const ProgressSink& progress);

// The elevated worker's progress sink: each event becomes a progress line, its done counted
// here; a line that cannot be written is dropped and the removal goes on.
ProgressSink progress_event_sink(std::function<Result<void>(const WorkerEvent&)> write);

}  // namespace darvane
