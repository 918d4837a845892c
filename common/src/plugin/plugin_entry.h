#pragma once
// What a plug-in host child does with the entry name it was given, its exit codes, and the
// lines that the plug-in writes into the uninstaller's log.

#include <cstdint>
#include <string>
#include <string_view>

namespace darvane {

// Exit codes of a plug-in host child besides the entry's own result.
inline constexpr std::uint32_t plugin_exit_unreadable_input = 101;
inline constexpr std::uint32_t plugin_exit_invalid_context = 102;
inline constexpr std::uint32_t plugin_exit_load_failed = 110;
inline constexpr std::uint32_t plugin_exit_no_abi_version = 111;
inline constexpr std::uint32_t plugin_exit_abi_mismatch = 112;
inline constexpr std::uint32_t plugin_exit_no_entry = 113;
inline constexpr std::uint32_t plugin_exit_no_pages_entry = 114;

// The interface version that host and plug-in must share, in darvane_abi_version and in the
// host table's first slot.
inline constexpr std::uint32_t plugin_abi_version = 1;
inline constexpr std::uint32_t plugin_host_table_version = 1;

struct plugin_entry_export {
    std::string_view export_name;  // "darvane_up", "darvane_down", ...
    std::uint32_t missing_code;    // the exit code when the DLL lacks it
};

// "down", "pages" and "features" choose their own export; every other name runs "darvane_up".
// A plug-in without darvane_features simply offers no feature selection, which is no failure.
plugin_entry_export entry_export(std::string_view entry);

// "<level> [plugin] <message>\n", the level padded with blanks to five characters.
std::string plugin_log_line(std::string_view level, std::string_view message);

}  // namespace darvane
