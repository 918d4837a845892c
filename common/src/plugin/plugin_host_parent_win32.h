#pragma once
// The parent's side of the plug-in host. A plug-in DLL is never loaded into this process: each
// runs in a child copy of the program (started with --run-plugin) after its digest was checked
// against the one recorded at install time. The child reads the context on its standard input
// and its exit code says whether the plug-in's entry succeeded.

#include <chrono>
#include <filesystem>
#include <string_view>
#include <vector>

#include "error/error.h"
#include "plugin/plugin_run.h"
#include "state/plugin_context.h"

namespace darvane {

// How long a child may run before it is stopped, and how often the parent looks.
inline constexpr std::chrono::milliseconds plugin_time_limit = std::chrono::seconds(600);
inline constexpr std::chrono::milliseconds plugin_poll_interval{100};

// Runs `entry` of each plug-in in list order, each in its own child `host_exe`, with the
// context whose inputs_json is the run's. Stops at the first error and returns it; success
// when the list is empty or every run succeeded (a failure that the policy lets pass counts).
Result<void> run_plugins(const std::filesystem::path& host_exe, const PluginContext& context,
                         const std::vector<PluginRun>& runs, std::string_view entry, bool fail_on_required,
                         std::chrono::milliseconds time_limit = plugin_time_limit);

// One plug-in: reads and checks the DLL, starts the child with the context JSON on its standard
// input and waits for it at most `time_limit`. With a progress callback the child also gets a
// pipe to send percentages through, which the callback receives on a thread of its own.
// The DLL stays open, shared for reading only, from the check until the child has gone, so the
// file that the child loads is the file that was checked.
Result<void> run_plugin_in_host(const std::filesystem::path& host_exe, const PluginRun& run,
                                std::string_view context_json, std::string_view entry, bool fail_on_required,
                                const plugin_progress_callback& progress = {},
                                std::chrono::milliseconds time_limit = plugin_time_limit);

}  // namespace darvane
