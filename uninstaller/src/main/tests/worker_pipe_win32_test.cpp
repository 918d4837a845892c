#include "main/worker_pipe_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "elevation/elevation.h"
#include "elevation/elevation_win32.h"
#include "i18n/translations.h"

namespace darvane {
namespace {

// Both ends of the worker pipe in this process: the elevated worker's side runs `worker` on a
// thread of its own with the client end; the main process's side reads what it sends.
struct worker_pipe_run {
    std::vector<std::string> labels;
    Result<void> result;
};

worker_pipe_run run_over_pipe(const std::function<void(HANDLE)>& worker)
{
    const std::string name = elevation_pipe_name(GetCurrentProcessId());
    Result<unique_file_handle> server = create_worker_pipe(name);
    if (!server) return {{}, std::move(server).error()};
    std::thread client([&] {
        Result<unique_file_handle> pipe = connect_worker_pipe(name);
        ASSERT_TRUE(pipe) << pipe.error().text();
        worker(pipe->get());
    });
    worker_pipe_run run{{}, accept_worker_pipe(server->get(), GetCurrentProcess())};
    if (run.result) {
        const HANDLE pipe = server->get();
        run.result = read_worker_events([pipe](std::span<char> buffer) { return read_worker_pipe(pipe, buffer); },
                                        progress_label([&run](std::uint64_t done, std::uint64_t total,
                                                              std::string_view label) {
                                            run.labels.push_back(std::to_string(done) + "/" + std::to_string(total) +
                                                                 " " + std::string(label));
                                        }));
    }
    client.join();
    return run;
}

TEST(WorkerPipeRoad, ProgressArrivesWithTheLabelsOfThisProcess)
{
    const worker_pipe_run run = run_over_pipe([](HANDLE pipe) {
        const ProgressSink sink = send_progress_event(pipe);
        sink(1, 3, "shortcuts");
        sink(2, 3, "state");
        sink(3, 3, "registry");
        send_final_event(pipe, Result<void>());
    });
    EXPECT_TRUE(run.result) << run.result.error().text();
    EXPECT_EQ(run.labels, (std::vector<std::string>{"1/3 " + tr("en", "uninstall.removing_shortcuts"),
                                                    "2/3 " + tr("en", "uninstall.removing_state"),
                                                    "3/3 " + tr("en", "uninstall.finalizing")}));
}

TEST(WorkerPipeRoad, TheWorkersFailureArrivesWithItsWholeText)
{
    const worker_pipe_run run = run_over_pipe([](HANDLE pipe) {
        send_progress_event(pipe)(1, 4, "bin\\a.dll");
        send_final_event(pipe, Error("Access is denied. (5)", 5).context("spawn finalize"));
    });
    ASSERT_FALSE(run.result);
    EXPECT_EQ(run.result.error().text(), "spawn finalize: Access is denied. (5)");
    EXPECT_EQ(run.labels.size(), 1u);
}

TEST(WorkerPipeRoad, AWorkerThatGoesAwayWithoutItsLastEventIsReported)
{
    const worker_pipe_run run = run_over_pipe([](HANDLE pipe) {
        send_progress_event(pipe)(1, 4, "state");
        // Killed half-way through a line.
        DWORD written = 0;
        WriteFile(pipe, "{\"type\":\"do", 11, &written, nullptr);
    });
    ASSERT_FALSE(run.result);
    EXPECT_EQ(run.result.error().text(), "elevated worker exited unexpectedly");
}

TEST(WorkerPipeRoad, ALongStreamOfEventsArrivesWholeAndInOrder)
{
    // Several times the pipe's buffer, so that reads end in the middle of lines.
    constexpr std::uint64_t count = 200;
    const std::string name(300, 'n');
    const worker_pipe_run run = run_over_pipe([&](HANDLE pipe) {
        const ProgressSink sink = send_progress_event(pipe);
        for (std::uint64_t i = 1; i <= count; ++i) sink(i, count, name + std::to_string(i));
        send_final_event(pipe, Result<void>());
    });
    EXPECT_TRUE(run.result) << run.result.error().text();
    ASSERT_EQ(run.labels.size(), count);
    EXPECT_EQ(run.labels.back(),
              "200/200 " + format_text("en", "uninstall.removing", {{"file", name + "200"}}));
}

TEST(WorkerPipeRoad, WritingToAClosedPipeIsAnError)
{
    const std::string name = elevation_pipe_name(GetCurrentProcessId());
    Result<unique_file_handle> server = create_worker_pipe(name);
    ASSERT_TRUE(server) << server.error().text();
    Result<unique_file_handle> client = connect_worker_pipe(name);
    ASSERT_TRUE(client) << client.error().text();
    server->reset();
    EXPECT_FALSE(write_worker_event(client->get(), WorkerEvent{WorkerEvent::Done{}}));
}

// A handle of this process, standing for the worker that a launch started.
unique_handle this_process()
{
    HANDLE process = nullptr;
    DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &process, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    return unique_handle(process);
}

TEST(ElevatedRemoval, AWorkerThatCannotBeStartedIsUacCancelledAndThePipeIsClosed)
{
    std::string launched_on;
    const Result<void> result = run_elevated_removal(
        [](std::uint64_t, std::uint64_t, std::string_view) { ADD_FAILURE() << "no progress expected"; },
        [&](std::string_view pipe_name) -> Result<unique_handle> {
            launched_on = pipe_name;
            return Error("elevation cancelled or failed (code 5)");
        });
    ASSERT_FALSE(result);
    EXPECT_TRUE(is_uac_cancelled(result.error())) << result.error().text();
    EXPECT_EQ(launched_on, elevation_pipe_name(GetCurrentProcessId()));
    // The name is free again: the server end was closed.
    EXPECT_TRUE(create_worker_pipe(launched_on));
}

TEST(ElevatedRemoval, ReadsTheLaunchedWorkersEventsUntilItsLastOne)
{
    std::thread worker;
    std::vector<std::string> labels;
    const Result<void> result = run_elevated_removal(
        [&](std::uint64_t done, std::uint64_t total, std::string_view label) {
            labels.push_back(std::to_string(done) + "/" + std::to_string(total) + " " + std::string(label));
        },
        [&](std::string_view pipe_name) -> Result<unique_handle> {
            worker = std::thread([name = std::string(pipe_name)] {
                Result<unique_file_handle> pipe = connect_worker_pipe(name);
                ASSERT_TRUE(pipe) << pipe.error().text();
                send_progress_event(pipe->get())(1, 2, "registry");
                send_final_event(pipe->get(), Result<void>());
            });
            return this_process();
        });
    worker.join();
    EXPECT_TRUE(result) << result.error().text();
    EXPECT_EQ(labels, (std::vector<std::string>{"1/2 " + tr("en", "uninstall.finalizing")}));
}

}  // namespace
}  // namespace darvane
