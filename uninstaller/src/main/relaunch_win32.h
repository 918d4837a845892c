// Starting this program again through the desktop's Explorer, so that the new process runs
// outside the app package that started this one. Only the launch-monitor argument is passed:
// the new process chooses its language and everything else again.
#pragma once

#include "error/error.h"

namespace darvane {

// Asks Explorer to open the running executable with "--launch-monitor=x,y" (the stored point).
// Success means that Explorer accepted the request, not that the new process started well.
// Errors after the executable's path carry the context "relaunch <path> through Explorer".
Result<void> relaunch_via_explorer();

}  // namespace darvane
