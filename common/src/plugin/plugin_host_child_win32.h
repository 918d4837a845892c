#pragma once
// The child's side of the plug-in host: the process started with --run-plugin reads the
// context on its standard input, loads the plug-in DLL, checks its interface version and calls
// the one entry the parent asked for with the table below. The process then ends with the exit
// code this returns (the entry's own result, or one of the codes in plugin/plugin_entry.h).

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace darvane {

// What the host hands to a plug-in entry: 13 slots of pointer width. Texts are UTF-16 with a
// NUL, owned by the host until the entry returns; the install and product texts and lang are
// never null, inputs_json and features_json are null when empty, progress is null without a
// progress pipe. The callbacks may be called from any thread of the plug-in.
struct PluginHostTable {
    std::uintptr_t version;  // plugin_host_table_version
    const wchar_t* install_dir;
    const wchar_t* data_dir;
    const wchar_t* product;
    const wchar_t* product_id;
    const wchar_t* version_text;
    const wchar_t* exe;
    void (*log)(const wchar_t* level, const wchar_t* message);
    const wchar_t* inputs_json;
    void (*emit_pages)(const wchar_t* descriptor);
    void (*progress)(std::uint32_t percent);
    const wchar_t* lang;
    const wchar_t* features_json;
};

static_assert(sizeof(PluginHostTable) == 13 * sizeof(void*));

// Runs the plug-in's `entry` and returns the exit code for the process. The arguments are the
// values of --run-plugin: the DLL, the entry name, then the names of the pages pipe and of the
// progress pipe, each absent when empty.
std::uint32_t run_plugin_host(std::string_view dll_path, std::string_view entry, std::string_view pages_pipe = {},
                              std::string_view progress_pipe = {});

}  // namespace darvane
