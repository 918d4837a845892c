#pragma once
// Names of the log files in the temporary folder: "<product>-uninstall-<pid>.log" for ours,
// "<product>-install-<pid>.log" for the installer's, where <product> is the product word made
// safe for a file name. Both kinds are pruned when they grow old.

#include <cstdint>
#include <string>
#include <string_view>

#include "log/log_line.h"

namespace darvane {

// Characters Windows refuses in a file name, and controls, become "_"; white space around it
// and trailing points and blanks (which Windows would drop) go; nothing left gives "Unknown".
std::string safe_file_name(std::string_view text);

std::string log_file_name(std::string_view product, std::uint32_t process_id);

// True for "<safe product>-install-*.log" and "<safe product>-uninstall-*.log" (case-sensitive).
bool is_product_log_name(std::string_view product, std::string_view file_name);

// True when the last write lies more than `days` whole days before now; a write time after
// now is never old.
bool is_older_than_days(clock_units now, clock_units last_write, unsigned days);

}  // namespace darvane
