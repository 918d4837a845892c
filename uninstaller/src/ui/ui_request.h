// What a mode of the program asks a window to show: the header texts, the confirmation
// question (none for the finalize stage) and the job to run once the user has confirmed, or at
// once with auto_start.
#pragma once

#include <string>

#include "ui/progress_record.h"

namespace darvane {

struct UiRequest {
    std::string title;
    std::string subtitle;
    std::string confirm;  // empty: nothing is asked
    UiJob job;
    bool auto_start = false;
};

// Shows the window for the request and returns when it has closed. The window is the plain
// Win32 one wherever the WinUI runtime cannot be used.
void run_ui(UiRequest request);

}  // namespace darvane
