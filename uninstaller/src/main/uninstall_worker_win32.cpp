#include "main/uninstall_worker_win32.h"

#include "i18n/translations.h"
#include "i18n/ui_language.h"
#include "log/logger.h"
#include "main/finalize_win32.h"
#include "main/program_win32.h"
#include "main/removal_sequence_win32.h"

namespace darvane {

void uninstall_worker(UninstallJob job, const ProgressSink& sink)
{
    const std::string lang(ui_language());
    if (job.needs_elevation) {
        // This program cannot elevate itself yet: it says so and removes nothing, rather than
        // run a removal that would fail half-way on the folders it may not write.
        log_error("administrator rights are needed for this installation and this program cannot elevate; "
                  "nothing was removed");
        show_fatal_error(tr(lang, "uninstall.uac_cancelled"));
        return;
    }

    run_removal_sequence(job.info, job.manifest, job.app_dir, job.data_dir, progress_label(sink));
    log_info("spawning finalize step");
    Result<void> spawned = spawn_finalize(job.data_dir, job.info.product, job.info.show_uninstall_complete);
    if (!spawned) {
        const std::string error = spawned.error().text();
        log_error("finalize spawn failed: " + error);
        show_fatal_error(format_text(lang, "uninstall.spawn_failed", {{"err", error}}));
    }
}

}  // namespace darvane
