#include "ui/ui_request.h"

#include <atomic>
#include <mutex>

#include "i18n/ui_language.h"
#include "i18n/ui_language_win32.h"
#include "log/logger.h"
#include "main/platform.h"
#include "ui/win32/win32_window_win32.h"

namespace darvane {

bool winui_available()
{
    static const bool available = [] {
        if (platform::packaged_process()) {
            log_info("running inside a launcher's package; using the Win32 UI");
            return false;
        }
        const std::string_view lang = ui_language();
        if (is_rtl_language(lang)) {
            log_info("right-to-left language " + std::string(lang) + "; using the Win32 UI");
            return false;
        }
        if (!platform::winui_runtime_usable()) {
            log_info("no suitable Windows App Runtime; using the Win32 UI");
            return false;
        }
        return true;
    }();
    return available;
}

void run_ui(UiRequest request)
{
    // The WinUI front end is not part of this program; where it would be chosen, the Win32
    // window serves as its fallback does.
    (void)winui_available();
    run_win32_window(std::move(request));
}

}  // namespace darvane
