#include "main/finalize_args.h"

#include "error/utf.h"
#include "removal/path_util.h"

namespace darvane {
namespace {

bool is_separator(char c)
{
    return c == '\\' || c == '/';
}

}  // namespace

std::string finalize_copy_name(std::uint32_t process_id, std::uint64_t unix_nanoseconds)
{
    return "darvane-uninstall-" + std::to_string(process_id) + "-" + std::to_string(unix_nanoseconds) + ".exe";
}

bool is_finalize_copy_name(std::string_view file_name)
{
    constexpr std::string_view prefix = "darvane-uninstall-";
    constexpr std::string_view suffix = ".exe";
    const std::string name = to_lower(file_name);
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    const std::string_view numbers(name.data() + prefix.size(), name.size() - prefix.size() - suffix.size());
    const std::size_t dash = numbers.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == numbers.size()) return false;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (i != dash && (numbers[i] < '0' || numbers[i] > '9')) return false;
    return true;
}

std::string monitor_point_arg(LaunchMonitorPoint point)
{
    return "--launch-monitor=" + monitor_point_text(point);
}

std::string product_from_data_dir(const std::filesystem::path& data_dir)
{
    // Windows path syntax by hand, so that the native tree reads it alike; "C:\Data\Product\"
    // names the same folder as "C:\Data\Product".
    std::string text = path_to_utf8(data_dir);
    while (!text.empty() && is_separator(text.back())) text.pop_back();
    const std::size_t last = text.find_last_of("\\/");
    std::string name = last == std::string::npos ? text : text.substr(last + 1);
    // A drive alone ("C:") has no last component.
    if (name.size() == 2 && name[1] == ':' && last == std::string::npos) return {};
    return name;
}

std::vector<std::string> finalize_arguments(LaunchMonitorPoint monitor, const std::filesystem::path& data_dir,
                                            std::uint32_t parent_pid, const std::optional<std::string>& display_name,
                                            bool show_complete)
{
    std::vector<std::string> arguments = {
        monitor_point_arg(monitor), "finalize",     "--data-dir", path_to_utf8(data_dir),
        "--product",                product_from_data_dir(data_dir), "--parent-pid", std::to_string(parent_pid),
    };
    if (show_complete && display_name) {
        arguments.insert(arguments.end(), {"--display-name", *display_name, "--show-complete"});
    }
    return arguments;
}

bool in_data_dir_layout(const std::filesystem::path& data_dir, const std::filesystem::path& local_app_data)
{
    const std::vector<std::string> base = normalize_path(local_app_data);
    const std::vector<std::string> dir = normalize_path(data_dir);
    if (base.empty() || !path_starts_with(data_dir, local_app_data)) return false;
    // A ".." would let the path leave the layout it seems to have.
    const std::string text = path_to_utf8(data_dir);
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = begin;
        while (end < text.size() && !is_separator(text[end])) ++end;
        if (text.compare(begin, end - begin, "..") == 0) return false;
        begin = end + 1;
    }
    return dir.size() == base.size() + 3 && dir[base.size() + 1] == "uninstall";
}

}  // namespace darvane
