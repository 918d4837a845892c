/*
 * Builds a mutex name from namespace, scope and a shortened hash of the normalised path, so that
 * the path's own backslashes and length never enter the name.
 */
#include "lock/lock_name.h"

#include <algorithm>

#include "error/utf.h"
#include "removal/path_util.h"

namespace darvane {

namespace {

// How many hexadecimal digits of the digest the name keeps.
constexpr std::size_t lock_digest_digits = 32;

}  // namespace

std::string normalize_lock_path(const std::filesystem::path& path)
{
    std::string text = path_to_utf8(path);
    // Must come before the trimming, which looks only for "\": "C:/Data/App/" would otherwise keep
    // its last separator and hash differently.
    std::replace(text.begin(), text.end(), '/', '\\');
    while (!text.empty() && text.back() == '\\') text.pop_back();
    return to_lower(text);
}

std::string lock_name(LockNamespace name_space, std::string_view scope, const std::filesystem::path& path)
{
    std::string name = name_space == LockNamespace::global ? "Global" : "Local";
    name += "\\Darvane-";
    name.append(scope);
    name += '-';
    name += blake3_hex(normalize_lock_path(path)).substr(0, lock_digest_digits);
    return name;
}

}  // namespace darvane
