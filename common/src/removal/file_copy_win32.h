#pragma once
// Copying a file that another process may still hold, such as the running program: the copy is
// tried again after a pause until it succeeds or the attempts run out.

#include <chrono>
#include <filesystem>

#include "error/error.h"

namespace darvane {

inline constexpr int copy_attempts = 50;
inline constexpr std::chrono::milliseconds copy_pause{100};

// What a copy does with a file that is already at its destination. `keep` is for a copy into a
// shared folder that is then run: it is always a file the copy created, never one that someone
// placed there beforehand (nor a link through which the copy would write elsewhere).
enum class ExistingDestination { replace, keep };

// Creates the destination's folder with its missing ancestors (a failure there is returned as
// it is), then copies `source` to `destination`, up to copy_attempts times with a pause after
// each failure (with `keep`, a file already there is such a failure). After the last failure:
// the copy's error under "could not copy {} -> {} after {} attempts".
Result<void> copy_with_retries(const std::filesystem::path& source, const std::filesystem::path& destination,
                               ExistingDestination existing = ExistingDestination::replace);

}  // namespace darvane
