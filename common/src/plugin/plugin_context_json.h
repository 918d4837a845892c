#pragma once
// The parent's side of the plug-in context: the ten texts built from the installation, and the
// compact JSON object that a plug-in host child reads on its standard input (the reader is
// parse_plugin_context).

#include <filesystem>
#include <string>

#include "error/error.h"
#include "state/install_info.h"
#include "state/plugin_context.h"

namespace darvane {

// The context of every plug-in of `info`: the installation's texts, `data_dir`, the main
// executable's full path with backslashes, this process's log file and UI language. Its
// inputs_json is filled per run.
PluginContext build_plugin_context(const InstallInfo& info, const std::filesystem::path& data_dir);

// One JSON object without any blank or line break, the ten keys in the record's order, every
// value a string. Text that is not UTF-8 cannot be written and is an error.
Result<std::string> plugin_context_to_json(const PluginContext& context);

}  // namespace darvane
