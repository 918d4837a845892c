#include "main/cli.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <string_view>
#include <variant>

#include "error/utf.h"

namespace darvane {
namespace {

constexpr const char* app_description =
    "Uninstaller - invoked by Windows' \"Add or remove programs\".\n\n"
    "All flags are intentionally hidden: this is a GUI application launched by the system, not a tool meant to be "
    "called manually.";
constexpr const char* finalize_description =
    "Finalize stage cleanup, spawned from %TEMP% after the main uninstall.\n\n"
    "This sub-command is not meant to be called by users; it is spawned automatically by the uninstall stage to "
    "delete directories that were locked while the first stage was running.";
constexpr const char* launch_monitor_help =
    "Internal: preserve the original monitor across Explorer/finalize relaunches";

// Hidden options sit in the group without a name.
constexpr const char* hidden = "";

// The value check of --launch-monitor: an empty text accepts, any other is the parser's error.
CLI::Validator monitor_point_check()
{
    return CLI::Validator(
        [](std::string& value) -> std::string {
            auto parsed = parse_monitor_point(value);
            if (auto* error = std::get_if<std::string>(&parsed)) return *error;
            return {};
        },
        "x,y");
}

// A process id in decimal digits only: no sign, no base prefix ("010" is ten), within 32 bits.
std::optional<std::uint32_t> parse_process_id(std::string_view text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::uint32_t value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value, 10).ec != std::errc()) return std::nullopt;
    return value;
}

// The value check of --parent-pid, worded as the parser words a value it cannot convert.
CLI::Validator process_id_check()
{
    return CLI::Validator(
        [](std::string& value) -> std::string {
            if (parse_process_id(value)) return {};
            return "Value " + value + " could not be converted to a process id";
        },
        "UINT");
}

}  // namespace

Result<Cli> parse_cli(std::span<const std::string> arguments)
{
    CLI::App app(app_description, "uninstall");
    app.set_help_flag();
    app.set_help_all_flag();

    Cli cli;
    std::string lang;
    std::string launch_monitor;
    std::string launch_monitor_after;  // the same option given after the subcommand
    std::string elevated_worker;
    std::vector<std::string> run_plugin;

    app.add_flag("--silent", cli.silent, "Silent (non-interactive) uninstall");
    auto* lang_option =
        app.add_option("--lang", lang, "Override the UI language (2-letter ISO code, e.g. `fr`)")->option_text("LANG");
    auto* monitor_option = app.add_option("--launch-monitor", launch_monitor, launch_monitor_help)
                               ->option_text("LAUNCH_MONITOR")
                               ->check(monitor_point_check())
                               ->group(hidden);
    auto* worker_option =
        app.add_option("--elevated-worker", elevated_worker,
                       "Internal: run as the elevated worker, streaming events back over the named pipe whose name is "
                       "given here. Spawned via UAC by the main process")
            ->option_text("PIPE")
            ->group(hidden);
    auto* plugin_option =
        app.add_option("--run-plugin", run_plugin,
                       "Internal: plugin-host child. Values are `<dll> <func> [pages_pipe] [progress_pipe]`; the "
                       "context arrives on stdin. Re-launched as an isolated process so a crashing plugin can't stall "
                       "the uninstall")
            ->option_text("DLL FUNC PAGES PROGRESS")
            ->expected(2, 4)
            ->group(hidden);

    CLI::App* finalize = app.add_subcommand("finalize", finalize_description);
    finalize->set_help_flag();
    finalize->set_help_all_flag();
    Finalize finalize_args;
    std::string data_dir;
    std::string parent_pid;
    std::string display_name;
    finalize->add_option("--data-dir", data_dir,
                         "Uninstaller data directory to remove (`%LOCALAPPDATA%\\<publisher>\\Uninstall\\<product>`)")
        ->option_text("DATA_DIR")
        ->required();
    finalize->add_option("--product", finalize_args.product, "Product name, used to find the correct log file in %TEMP%")
        ->option_text("PRODUCT")
        ->required();
    auto* pid_option =
        finalize->add_option("--parent-pid", parent_pid, "PID of the uninstall process to wait for before deleting anything")
            ->option_text("PARENT_PID")
            ->check(process_id_check());
    auto* display_option =
        finalize->add_option("--display-name", display_name, "Product display name for the \"uninstall complete\" message box")
            ->option_text("DISPLAY_NAME");
    finalize->add_flag("--show-complete", finalize_args.show_complete,
                       "Show the \"uninstall complete\" message box after cleanup finishes");
    auto* monitor_after = finalize->add_option("--launch-monitor", launch_monitor_after, launch_monitor_help)
                              ->option_text("LAUNCH_MONITOR")
                              ->check(monitor_point_check())
                              ->group(hidden);

    // CLI11 takes the arguments in reverse order.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // Every parse error, whatever CLI11's own code for it, is the one command-line error.
        return Error(error.what());
    }

    if (lang_option->count() > 0) cli.lang = lang;
    if (worker_option->count() > 0) cli.elevated_worker = elevated_worker;
    if (plugin_option->count() > 0) cli.run_plugin = run_plugin;
    // Given on both sides of the subcommand, the later one counts.
    const std::string* monitor = monitor_after->count() > 0 ? &launch_monitor_after
                                 : monitor_option->count() > 0 ? &launch_monitor
                                                               : nullptr;
    if (monitor != nullptr) cli.launch_monitor = std::get<LaunchMonitorPoint>(parse_monitor_point(*monitor));
    if (finalize->parsed()) {
        finalize_args.data_dir = utf8_to_path(data_dir);
        if (pid_option->count() > 0) finalize_args.parent_pid = parse_process_id(parent_pid);
        if (display_option->count() > 0) finalize_args.display_name = display_name;
        cli.command = std::move(finalize_args);
    }
    return cli;
}

}  // namespace darvane
