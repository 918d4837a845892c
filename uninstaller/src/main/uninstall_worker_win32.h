// The job of a normal uninstall with a window: the removal sequence on the window's worker,
// then the finalize copy; or, when the installation needs administrator rights that this
// process lacks, the same removal in the elevated worker, whose progress the window shows.
// Every failure is shown to the user from the worker itself.
#pragma once

#include <filesystem>

#include "state/install_info.h"
#include "state/manifest.h"
#include "ui/progress_record.h"

namespace darvane {

struct UninstallJob {
    InstallInfo info;
    Manifest manifest;
    std::filesystem::path app_dir;
    std::filesystem::path data_dir;
    bool needs_elevation = false;
};

void uninstall_worker(UninstallJob job, const ProgressSink& sink);

}  // namespace darvane
