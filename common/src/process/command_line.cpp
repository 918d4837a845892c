#include "process/command_line.h"

#include <cstddef>

namespace darvane {

std::string quote_argument(std::string_view argument)
{
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char ch : argument) {
        if (ch == '\\') {
            ++backslashes;
            continue;
        }
        if (ch == '"') {
            // The backslashes before a quotation mark are doubled, and one more escapes it.
            quoted.append(2 * backslashes + 1, '\\');
        } else {
            quoted.append(backslashes, '\\');
        }
        backslashes = 0;
        quoted += ch;
    }
    // Those before the closing mark are doubled too, or the last one would escape it.
    quoted.append(2 * backslashes, '\\');
    quoted += '"';
    return quoted;
}

std::string build_command_line(std::string_view program, std::span<const std::string> arguments)
{
    std::string line = "\"";
    line.append(program);
    line += '"';
    for (const std::string& argument : arguments) {
        line += ' ';
        line += quote_argument(argument);
    }
    return line;
}

}  // namespace darvane
