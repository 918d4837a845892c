#include "removal/contained_path.h"

#include <algorithm>
#include <array>
#include <string>

namespace darvane {
namespace {

bool is_separator(char ch) { return ch == '\\' || ch == '/'; }

std::string ascii_upper(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; });
    return upper;
}

// Windows opens the device for these names in any folder, whatever follows the first point.
bool is_device_name(std::string_view component)
{
    std::string_view base = component.substr(0, component.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    const std::string upper = ascii_upper(base);
    static constexpr std::array<std::string_view, 6> plain{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    if (std::find(plain.begin(), plain.end(), upper) != plain.end()) return true;
    if (upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")))
        return upper[3] >= '0' && upper[3] <= '9';
    // COM and LPT with a superscript digit one, two or three (UTF-8 C2 B9, C2 B2, C2 B3).
    if (upper.size() == 5 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] == '\xC2')
        return upper[4] == '\xB9' || upper[4] == '\xB2' || upper[4] == '\xB3';
    return false;
}

bool is_dots_and_blanks(std::string_view component)
{
    return component.find_first_not_of(". ") == std::string_view::npos;
}

}  // namespace

bool is_contained_relative_path(std::string_view relative)
{
    if (relative.empty() || is_separator(relative.front())) return false;
    for (const char ch : relative) {
        if (ch == ':' || static_cast<unsigned char>(ch) < 0x20) return false;
    }
    bool named = false;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = start;
        while (end < relative.size() && !is_separator(relative[end])) ++end;
        const std::string_view component = relative.substr(start, end - start);
        if (!component.empty() && component != ".") {
            if (is_dots_and_blanks(component) || is_device_name(component)) return false;
            named = true;
        }
        start = end + 1;
    }
    return named;
}

std::optional<std::string_view> install_dir_refusal(std::string_view install_dir)
{
    if (install_dir.empty()) return "is empty";
    if (holds_nul(install_dir)) return "holds a NUL character";
    const bool drive_absolute = install_dir.size() >= 3 &&
                                ((install_dir[0] >= 'a' && install_dir[0] <= 'z') ||
                                 (install_dir[0] >= 'A' && install_dir[0] <= 'Z')) &&
                                install_dir[1] == ':' && is_separator(install_dir[2]);
    const bool double_separator = install_dir.size() >= 3 && is_separator(install_dir[0]) && is_separator(install_dir[1]);
    if (!drive_absolute && !double_separator) return "is not an absolute path";
    return std::nullopt;
}

bool holds_nul(std::string_view text)
{
    return text.find('\0') != std::string_view::npos;
}

std::string printable_text(std::string_view text)
{
    std::string printable;
    for (const char ch : text) {
        if (ch == '\0')
            printable += "\\0";
        else
            printable += ch;
    }
    return printable;
}

}  // namespace darvane
