// What a window and the worker that runs its job share: the job slot, which hands the job out
// once, and the progress record, which the worker writes through the progress sink and the
// window reads every 50 ms. Each is behind its own lock; every access copies whole values.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "error/error.h"
#include "main/progress.h"

namespace darvane {

// The one-shot task of a window: it runs on the worker with the window's progress sink.
using UiJob = std::function<void(const ProgressSink&)>;

struct JobSlot {
    std::mutex lock;
    std::optional<UiJob> job;
    // Workers that hold a WorkerClaim on the slot.
    int workers = 0;
    std::condition_variable workers_changed;
};

// A worker's hold on the job slot, from the moment the slot is handed to it until the worker has
// returned. Whoever started the worker waits for the claims to be given up (wait_for_workers)
// before it returns, so that the process never ends while the job runs. Given up when destroyed.
class WorkerClaim {
public:
    explicit WorkerClaim(std::shared_ptr<JobSlot> slot);
    WorkerClaim(WorkerClaim&& other) noexcept = default;
    WorkerClaim& operator=(WorkerClaim&&) = delete;
    ~WorkerClaim();

    JobSlot& slot() const { return *slot_; }

private:
    std::shared_ptr<JobSlot> slot_;
};

// Blocks until no worker holds a claim on the slot.
void wait_for_workers(JobSlot& slot);

struct ProgressRecord {
    std::string label;
    std::uint64_t done = 0;
    std::uint64_t total = 0;
};

struct SharedProgress {
    std::mutex lock;
    ProgressRecord record;
};

std::shared_ptr<JobSlot> make_job_slot(UiJob job);

// True while the job is still in the slot (it has not been handed to a worker).
bool job_pending(JobSlot& slot);

// Replaces the whole record under its lock.
void store_progress(SharedProgress& progress, std::uint64_t done, std::uint64_t total, std::string_view label);
ProgressRecord read_progress(SharedProgress& progress);

// The sink handed to the job: store_progress on the shared record.
ProgressSink progress_sink(std::shared_ptr<SharedProgress> progress);

// The bar's position out of 10000: done * 10000 / max(total, 1), without overflow.
std::int32_t progress_position(std::uint64_t done, std::uint64_t total);

// Takes the job out of the slot and runs it on the calling thread with `sink`. Error "uninstall
// worker already started" when the slot is empty: a job never runs twice.
Result<void> start_uninstall_worker(JobSlot& slot, const ProgressSink& sink);

}  // namespace darvane
