#include "plugin/plugin_entry.h"

namespace darvane {

plugin_entry_export entry_export(std::string_view entry)
{
    if (entry == "down") return {"darvane_down", plugin_exit_no_entry};
    if (entry == "pages") return {"darvane_pages", plugin_exit_no_pages_entry};
    if (entry == "features") return {"darvane_features", 0};
    return {"darvane_up", plugin_exit_no_entry};
}

std::string plugin_log_line(std::string_view level, std::string_view message)
{
    constexpr std::size_t level_width = 5;
    std::string line(level);
    if (line.size() < level_width) line.append(level_width - line.size(), ' ');
    line += " [plugin] ";
    line += message;
    line += '\n';
    return line;
}

}  // namespace darvane
