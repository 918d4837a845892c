#include "main/progress.h"

#include <utility>

#include "i18n/translations.h"
#include "i18n/ui_language.h"
#include "log/logger.h"

namespace darvane {

void log_progress(std::uint64_t done, std::uint64_t total, std::string_view name)
{
    log_info("[" + std::to_string(done) + "/" + std::to_string(total) + "] " + std::string(name));
}

std::string progress_label_text(std::string_view lang, std::string_view name)
{
    if (name == "shortcuts") return tr(lang, "uninstall.removing_shortcuts");
    if (name == "state") return tr(lang, "uninstall.removing_state");
    if (name == "registry") return tr(lang, "uninstall.finalizing");
    return format_text(lang, "uninstall.removing", {{"file", name}});
}

ProgressSink progress_label(ProgressSink window)
{
    return [window = std::move(window)](std::uint64_t done, std::uint64_t total, std::string_view name) {
        window(done, total, progress_label_text(ui_language(), name));
    };
}

}  // namespace darvane
