#pragma once
// Command lines of the programs the uninstaller starts. Every argument goes through one quoting
// by the rules that the C runtime and CommandLineToArgvW read back, so that a path or a product
// name, whatever it holds, arrives as the one argument it was and can never add another.

#include <span>
#include <string>
#include <string_view>

namespace darvane {

// One argument, always in quotation marks: backslashes that come before a quotation mark (or
// before the closing mark) are doubled, every quotation mark is escaped with a backslash, and
// other backslashes stay as they are. The empty argument becomes "".
std::string quote_argument(std::string_view argument);

// The program in quotation marks (a file name holds no quotation mark, and the runtime reads
// the program's name without escapes), then each argument quoted, separated by one blank.
std::string build_command_line(std::string_view program, std::span<const std::string> arguments);

}  // namespace darvane
