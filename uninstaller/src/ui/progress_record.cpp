#include "ui/progress_record.h"

#include <algorithm>

namespace darvane {

std::shared_ptr<JobSlot> make_job_slot(UiJob job)
{
    auto slot = std::make_shared<JobSlot>();
    slot->job = std::move(job);
    return slot;
}

WorkerClaim::WorkerClaim(std::shared_ptr<JobSlot> slot) : slot_(std::move(slot))
{
    std::lock_guard guard(slot_->lock);
    ++slot_->workers;
}

WorkerClaim::~WorkerClaim()
{
    if (!slot_) return;  // moved from
    {
        std::lock_guard guard(slot_->lock);
        --slot_->workers;
    }
    slot_->workers_changed.notify_all();
}

void wait_for_workers(JobSlot& slot)
{
    std::unique_lock guard(slot.lock);
    slot.workers_changed.wait(guard, [&] { return slot.workers == 0; });
}

bool job_pending(JobSlot& slot)
{
    std::lock_guard guard(slot.lock);
    return slot.job.has_value();
}

void store_progress(SharedProgress& progress, std::uint64_t done, std::uint64_t total, std::string_view label)
{
    std::lock_guard guard(progress.lock);
    progress.record = ProgressRecord{std::string(label), done, total};
}

ProgressRecord read_progress(SharedProgress& progress)
{
    std::lock_guard guard(progress.lock);
    return progress.record;
}

ProgressSink progress_sink(std::shared_ptr<SharedProgress> progress)
{
    return [progress = std::move(progress)](std::uint64_t done, std::uint64_t total, std::string_view label) {
        store_progress(*progress, done, total, label);
    };
}

std::int32_t progress_position(std::uint64_t done, std::uint64_t total)
{
    constexpr unsigned __int128 range = 10000;
    const unsigned __int128 position = static_cast<unsigned __int128>(done) * range / std::max<std::uint64_t>(total, 1);
    // A sink that reports more done than total shows a full bar.
    return static_cast<std::int32_t>(std::min(position, range));
}

Result<void> start_uninstall_worker(JobSlot& slot, const ProgressSink& sink)
{
    std::optional<UiJob> job;
    {
        std::lock_guard guard(slot.lock);
        if (!slot.job) return Error("uninstall worker already started");
        job.swap(slot.job);
    }
    (*job)(sink);
    return {};
}

}  // namespace darvane
