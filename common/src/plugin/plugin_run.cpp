#include "plugin/plugin_run.h"

#include "error/utf.h"
#include "log/logger.h"
#include "removal/contained_path.h"

namespace darvane {

Result<void> fail_or_continue(bool fail_on_required, const PluginRun& run, std::string message)
{
    if (fail_on_required && run.entry.required) return Error(std::move(message));
    log_warn(message + " (continuing)");
    return {};
}

std::string plugin_pipe_name(std::string_view kind, std::uint32_t process_id, std::uint32_t counter)
{
    return "\\\\.\\pipe\\darvane-" + std::string(kind) + "-" + std::to_string(process_id) + "-" +
           std::to_string(counter);
}

Result<std::filesystem::path> plugin_dll_path(const std::filesystem::path& data_dir, const PluginEntry& entry)
{
    if (!is_contained_relative_path(entry.file))
        return Error("plugin '" + entry.name + "' file " + entry.file +
                     " is not inside the data directory - refusing to load");
    return data_dir / utf8_to_path(entry.file);
}

}  // namespace darvane
