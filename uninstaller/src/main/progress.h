#pragma once
// Progress of the removal sequence: the sink it reports through, and the two sinks of this
// process (the log in silent mode, the window's label otherwise).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace darvane {

// Called once per progress event on the thread that runs the sequence; `done` runs from 1 to
// `total`. `name` is a manifest file's key, or "shortcuts", "state" or "registry".
using ProgressSink = std::function<void(std::uint64_t done, std::uint64_t total, std::string_view name)>;

// The silent mode's sink: logs "[done/total] name".
void log_progress(std::uint64_t done, std::uint64_t total, std::string_view name);

// The label that the window shows for an event's name, in `lang`.
std::string progress_label_text(std::string_view lang, std::string_view name);

// The window's sink in this process: passes each event on to `window` with its label in the
// current UI language.
ProgressSink progress_label(ProgressSink window);

}  // namespace darvane
