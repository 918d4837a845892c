// The name of the named mutex that marks a running operation on one installation:
//   <Global|Local>\Darvane-<scope>-<first 32 hex digits of BLAKE3 of the normalised path>
// Every process that works on the same data directory, whichever user runs it and however
// the path is spelled (case, slash direction, trailing separators), arrives at the same name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace darvane {

enum class LockNamespace { global, local };

// The path as text with "/" made "\", trailing "\" removed and the whole lower-cased.
std::string normalize_lock_path(const std::filesystem::path& path);

std::string lock_name(LockNamespace name_space, std::string_view scope, const std::filesystem::path& path);

}  // namespace darvane
