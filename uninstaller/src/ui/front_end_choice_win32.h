// Which front end shows the program's window: the component front end where the Windows App
// Runtime can be bound, the plain Win32 window everywhere else. The choice is made once per
// process and every outcome of it is logged.
#pragma once

namespace darvane {

// The cached choice of the front end: true only when the component front end can be used.
bool winui_available();

// The process runs inside an app package (it has a package identity).
bool is_packaged_process();

}  // namespace darvane
