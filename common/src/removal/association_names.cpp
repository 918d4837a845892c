#include "removal/association_names.h"

#include "removal/contained_path.h"

#include "removal/text_util.h"

namespace darvane {
namespace {

bool keeps_in_prog_id(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

std::string_view without_leading_points(std::string_view text)
{
    while (!text.empty() && text.front() == '.') text.remove_prefix(1);
    return text;
}

std::string reduced_identifier(std::string_view identifier)
{
    std::string reduced;
    for (const char c : identifier) {
        if (keeps_in_prog_id(c)) reduced.push_back(c);
    }
    return reduced;
}

}  // namespace

std::string normalize_extension(std::string_view extension)
{
    std::string normalized = ".";
    for (char c : without_leading_points(trim_white_space(extension))) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        normalized.push_back(c);
    }
    return normalized;
}

std::string assoc_prog_id(std::string_view identifier, std::string_view normalized_extension)
{
    return reduced_identifier(identifier) + "." + std::string(without_leading_points(normalized_extension));
}

std::optional<std::string> association_refusal(std::string_view identifier, std::string_view extension)
{
    const std::string normalized = normalize_extension(extension);
    if (normalized == ".") return "association skipped: the extension is empty";
    if (normalized.find_first_of(std::string_view("\\\0", 2)) != std::string::npos) {
        return "association " + printable_text(normalized) + " skipped: the extension holds a backslash or a NUL";
    }
    if (reduced_identifier(identifier).empty()) {
        return "association " + normalized + " skipped: the identifier '" + std::string(identifier) +
               "' keeps no character for a ProgID";
    }
    return std::nullopt;
}

}  // namespace darvane
