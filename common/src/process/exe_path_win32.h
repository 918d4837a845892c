#pragma once
// The full path of the running program's file, however long it is.

#include <filesystem>

#include "error/error.h"

namespace darvane {

// The system's error when the path cannot be obtained.
Result<std::filesystem::path> current_exe_path();

}  // namespace darvane
