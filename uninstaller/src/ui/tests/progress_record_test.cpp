/*
 * Checks the progress arithmetic, the shared progress record and the one-shot job slot without
 * opening a window, reading each result right after the call that produced it.
 */
#include "ui/progress_record.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace darvane {
namespace {

TEST(ProgressPosition, IsAFractionOfTenThousand)
{
    // 30000 / 7 is 4285.7; the fraction is cut off, not rounded.
    EXPECT_EQ(progress_position(3, 7), 4285);
    // A total of zero gives position 0 instead of a division by zero.
    EXPECT_EQ(progress_position(0, 0), 0);
    EXPECT_EQ(progress_position(7, 7), 10000);
    // done * 10000 would overflow 64 bits.
    EXPECT_EQ(progress_position(UINT64_MAX / 2, UINT64_MAX), 4999);
}

TEST(ProgressSinkOfTheWindow, ReplacesTheWholeRecord)
{
    auto shared = std::make_shared<SharedProgress>();
    const ProgressSink sink = progress_sink(shared);
    sink(1, 4, "first");
    sink(2, 4, "second");
    const ProgressRecord record = read_progress(*shared);
    EXPECT_EQ(record.label, "second");
    EXPECT_EQ(record.done, 2u);
    EXPECT_EQ(record.total, 4u);
}

TEST(StartUninstallWorker, RunsTheJobOnceWithTheSink)
{
    int runs = 0;
    auto slot = make_job_slot([&](const ProgressSink& sink) {
        ++runs;
        sink(1, 1, "x");
    });
    auto shared = std::make_shared<SharedProgress>();
    EXPECT_TRUE(job_pending(*slot));
    EXPECT_TRUE(start_uninstall_worker(*slot, progress_sink(shared)).ok());
    EXPECT_FALSE(job_pending(*slot));
    // The first start took the job out of the slot, so this one gets an error and the run count
    // stays at 1.
    const Result<void> second = start_uninstall_worker(*slot, progress_sink(shared));
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error().text(), "uninstall worker already started");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(read_progress(*shared).label, "x");
}

}  // namespace
}  // namespace darvane
