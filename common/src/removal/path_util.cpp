#include "removal/path_util.h"

#include <algorithm>

#include <blake3.h>
#include "state/install_info.h"
#include "error/utf.h"

namespace darvane {
namespace {

constexpr std::string_view verbatim_marker = R"(\\?\)";
constexpr std::string_view verbatim_unc_marker = R"(UNC\)";

bool is_separator(char c, bool verbatim)
{
    return c == '\\' || (!verbatim && c == '/');
}

bool is_ascii_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Length of the next component of `text` (up to the next separator or the end).
std::size_t component_length(std::string_view text, bool verbatim)
{
    const auto it = std::find_if(text.begin(), text.end(), [verbatim](char c) { return is_separator(c, verbatim); });
    return static_cast<std::size_t>(it - text.begin());
}

// A path split the way Windows reads it: its prefix (drive, UNC share, device or verbatim
// prefix), whether a root separator follows, and the rest.
struct path_parts {
    std::string_view prefix;
    bool verbatim = false;
    bool is_drive = false;
    std::string_view rest;

    bool has_root() const { return !rest.empty() && is_separator(rest.front(), verbatim); }
    // Every prefix but a bare drive ("C:") stands for a rooted path by itself.
    bool is_absolute() const { return !prefix.empty() && (has_root() || !is_drive); }
};

// Length of "server\share" at the start of `text`, or 0 when either part is empty.
std::size_t share_length(std::string_view text, bool verbatim)
{
    const std::size_t server = component_length(text, verbatim);
    if (server == 0 || server == text.size()) return 0;
    const std::size_t share = component_length(text.substr(server + 1), verbatim);
    return share == 0 ? 0 : server + 1 + share;
}

path_parts split_path(std::string_view text)
{
    path_parts parts;
    std::size_t length = 0;
    if (text.starts_with(verbatim_marker)) {
        parts.verbatim = true;
        const std::string_view after = text.substr(verbatim_marker.size());
        if (after.starts_with(verbatim_unc_marker)) {
            length = verbatim_marker.size() + verbatim_unc_marker.size() +
                     share_length(after.substr(verbatim_unc_marker.size()), true);
        } else if (after.size() >= 2 && is_ascii_letter(after[0]) && after[1] == ':' &&
                   (after.size() == 2 || after[2] == '\\')) {
            length = verbatim_marker.size() + 2;
        } else {
            length = verbatim_marker.size() + component_length(after, true);
        }
    } else if (text.size() >= 2 && is_separator(text[0], false) && is_separator(text[1], false)) {
        const std::string_view after = text.substr(2);
        if (after.size() >= 2 && after[0] == '.' && is_separator(after[1], false)) {
            length = 4 + component_length(after.substr(2), false);  // \\.\device
        } else if (const std::size_t share = share_length(after, false); share != 0) {
            length = 2 + share;  // \\server\share
        }
    } else if (text.size() >= 2 && is_ascii_letter(text[0]) && text[1] == ':') {
        length = 2;
        parts.is_drive = true;
    }
    parts.prefix = text.substr(0, length);
    parts.rest = text.substr(length);
    return parts;
}

}  // namespace

std::vector<std::string> normalize_path(const std::filesystem::path& path)
{
    const std::string text = path_to_utf8(path);
    const path_parts parts = split_path(text);
    std::vector<std::string> components;
    if (!parts.prefix.empty()) components.push_back(to_lower(parts.prefix));
    std::string_view rest = parts.rest;
    while (!rest.empty()) {
        const std::size_t length = component_length(rest, parts.verbatim);
        const std::string_view component = rest.substr(0, length);
        if (!component.empty() && component != "." && component != "..") {
            components.push_back(to_lower(component));
        }
        rest.remove_prefix(std::min(length + 1, rest.size()));
    }
    return components;
}

bool path_starts_with(const std::filesystem::path& path, const std::filesystem::path& prefix)
{
    const std::vector<std::string> prefix_components = normalize_path(prefix);
    const std::vector<std::string> path_components = normalize_path(path);
    return !prefix_components.empty() && prefix_components.size() <= path_components.size() &&
           std::equal(prefix_components.begin(), prefix_components.end(), path_components.begin());
}

std::string joined_path_text(const std::filesystem::path& directory, const std::filesystem::path& relative)
{
    std::string joined = path_to_utf8(directory);
    const std::string tail = path_to_utf8(relative);
    const path_parts base = split_path(joined);
    const path_parts added = split_path(tail);
    if (added.is_absolute() || !added.prefix.empty()) {
        joined.clear();
    } else if (added.has_root()) {
        joined.resize(base.prefix.size());  // "\x" keeps only the drive or share
    } else if (!joined.empty() && !is_separator(joined.back(), false) &&
               !(base.is_drive && base.rest.empty())) {  // "C:" + "x" is "C:x"
        joined.push_back('\\');
    }
    joined += tail;
    std::replace(joined.begin(), joined.end(), '/', '\\');
    return joined;
}

std::filesystem::path shortcut_path(const ShortcutEntry& entry)
{
    return utf8_to_path(entry.dir) / utf8_to_path(entry.name + ".lnk");
}

std::string blake3_hex(std::span<const std::uint8_t> bytes)
{
    blake3_hasher hasher;
    blake3_hasher_init(&hasher);
    blake3_hasher_update(&hasher, bytes.data(), bytes.size());
    std::uint8_t digest[BLAKE3_OUT_LEN];
    blake3_hasher_finalize(&hasher, digest, BLAKE3_OUT_LEN);

    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * BLAKE3_OUT_LEN);
    for (const std::uint8_t byte : digest) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0F];
    }
    return hex;
}

std::string blake3_hex(std::string_view bytes)
{
    return blake3_hex(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace darvane
