#include "main/uninstall_worker_win32.h"

#include "elevation/elevation.h"
#include "i18n/translations.h"
#include "i18n/ui_language.h"
#include "log/logger.h"
#include "main/finalize_win32.h"
#include "main/platform.h"
#include "main/program_win32.h"
#include "main/removal_sequence_win32.h"
#include "main/worker_pipe_win32.h"

namespace darvane {

void uninstall_worker(UninstallJob job, const ProgressSink& sink)
{
    const std::string lang(ui_language());
    if (job.needs_elevation) {
        // The removal runs in the elevated worker, which also starts the finalize copy.
        Result<void> removed = run_elevated_removal(sink, platform::launch_elevated_worker);
        if (!removed) {
            const Error& error = removed.error();
            show_fatal_error(is_uac_cancelled(error) ? tr(lang, "uninstall.uac_cancelled") : error.text());
        }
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
