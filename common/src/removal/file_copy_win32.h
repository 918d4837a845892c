#pragma once
// Copying a file that another process may still hold, such as the running program: the copy is
// tried again after a pause until it succeeds or the attempts run out.

#include <chrono>
#include <filesystem>

#include "error/error.h"

namespace darvane {

inline constexpr int copy_attempts = 50;
inline constexpr std::chrono::milliseconds copy_pause{100};

// Creates the destination's folder with its missing ancestors (a failure there is returned as
// it is), then copies `source` over `destination`, up to copy_attempts times with a pause after
// each failure. After the last failure: the copy's error under "could not copy {} -> {} after
// {} attempts".
Result<void> copy_with_retries(const std::filesystem::path& source, const std::filesystem::path& destination);

}  // namespace darvane
