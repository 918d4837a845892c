#pragma once
// One plug-in to run and the rules around a run that need no Win32: where its DLL lies, the
// failure policy, the names of the pipes between parent and child.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "error/error.h"
#include "state/install_info.h"

namespace darvane {

struct PluginRun {
    PluginEntry entry;
    std::filesystem::path dll_path;  // the entry's file in the data directory
    std::string inputs_json;         // this plug-in's inputs_json in the context
};

// Called on the parent's reader thread with each percentage the child sends.
using plugin_progress_callback = std::function<void(std::uint32_t percent)>;

// The failure policy: an error with `message` when the caller stops at required plug-ins and
// this one is required; otherwise `message` is logged as a warning, "... (continuing)", and the
// run counts as done.
Result<void> fail_or_continue(bool fail_on_required, const PluginRun& run, std::string message);

// "\\.\pipe\darvane-<kind>-<process id>-<counter>"
std::string plugin_pipe_name(std::string_view kind, std::uint32_t process_id, std::uint32_t counter);

// The DLL of `entry`: its file in `data_dir`. A file that is absolute or could lead out of the
// data directory (see is_contained_relative_path) is refused, because the data directory is the
// one place whose plug-ins the installation vouches for.
Result<std::filesystem::path> plugin_dll_path(const std::filesystem::path& data_dir, const PluginEntry& entry);

}  // namespace darvane
