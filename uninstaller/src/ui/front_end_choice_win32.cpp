#include "ui/front_end_choice_win32.h"

#include <string>
#include <string_view>

#include "i18n/ui_language.h"
#include "i18n/ui_language_win32.h"
#include "log/logger.h"
#include "main/platform.h"

namespace darvane {

bool is_packaged_process()
{
    return platform::packaged_process();
}

bool winui_available()
{
    static const bool available = [] {
        if (is_packaged_process()) {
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

}  // namespace darvane
