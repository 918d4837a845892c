#include "ui/ui_request.h"

#include "ui/front_end_choice_win32.h"
#include "ui/win32/win32_window_win32.h"

namespace darvane {

void run_ui(UiRequest request)
{
    // The WinUI front end is not part of this program; where it would be chosen, the Win32
    // window serves as its fallback does.
    (void)winui_available();
    run_win32_window(std::move(request));
}

}  // namespace darvane
