#include "elevation/elevation_win32.h"

#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "elevation/elevation.h"
#include "error/system_error_win32.h"
#include "plugin/tests/plugin_host_fixture_win32.h"
#include "process/child_process_win32.h"

namespace darvane {
namespace {

// This process's own pipe, as the main process makes it.
std::string own_pipe_name()
{
    return elevation_pipe_name(GetCurrentProcessId());
}

std::filesystem::path test_worker()
{
    return testing_support::beside_test_program(L"elevation_test_worker.exe");
}

// Everything the client sends until it closes its end, read in small pieces.
std::string read_to_end(HANDLE server)
{
    std::string all;
    std::array<char, 5> buffer{};
    for (;;) {
        Result<std::size_t> read = read_worker_pipe(server, buffer);
        if (!read) {
            ADD_FAILURE() << read.error().text();
            return all;
        }
        if (*read == 0) return all;
        all.append(buffer.data(), *read);
    }
}

void write_all(HANDLE pipe, std::string_view bytes)
{
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(pipe, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    ASSERT_EQ(written, bytes.size());
}

TEST(WorkerPipe, CarriesBytesBothWaysBetweenServerAndClient)
{
    Result<unique_file_handle> server = create_worker_pipe(own_pipe_name());
    ASSERT_TRUE(server) << server.error().text();
    std::thread client([] {
        Result<unique_file_handle> pipe = connect_worker_pipe(own_pipe_name());
        ASSERT_TRUE(pipe) << pipe.error().text();
        write_all(pipe->get(), "{\"type\":\"progress\"}\n{\"type\":\"done\"}\n");
    });
    // This process is both ends: the client it accepts is itself.
    const Result<void> accepted = accept_worker_pipe(server->get(), GetCurrentProcess());
    EXPECT_TRUE(accepted) << accepted.error().text();
    EXPECT_EQ(read_to_end(server->get()), "{\"type\":\"progress\"}\n{\"type\":\"done\"}\n");
    client.join();
}

TEST(WorkerPipe, AClientThatCameBeforeTheWaitIsAccepted)
{
    Result<unique_file_handle> server = create_worker_pipe(own_pipe_name());
    ASSERT_TRUE(server) << server.error().text();
    Result<unique_file_handle> client = connect_worker_pipe(own_pipe_name());
    ASSERT_TRUE(client) << client.error().text();
    const Result<void> accepted = accept_worker_pipe(server->get(), GetCurrentProcess());
    EXPECT_TRUE(accepted) << accepted.error().text();
    client->reset();
    EXPECT_EQ(read_to_end(server->get()), "");
}

TEST(WorkerPipe, AClientThatCameAndWentBeforeTheWaitLeavesWhatItWrote)
{
    Result<unique_file_handle> server = create_worker_pipe(own_pipe_name());
    ASSERT_TRUE(server) << server.error().text();
    {
        Result<unique_file_handle> client = connect_worker_pipe(own_pipe_name());
        ASSERT_TRUE(client) << client.error().text();
        write_all(client->get(), "{\"type\":\"done\"}\n");
    }
    const Result<void> accepted = accept_worker_pipe(server->get(), GetCurrentProcess());
    EXPECT_TRUE(accepted) << accepted.error().text();
    EXPECT_EQ(read_to_end(server->get()), "{\"type\":\"done\"}\n");
}

TEST(WorkerPipe, APipeOfThatNameMadeFirstByAnotherIsRefusedNotJoined)
{
    // Someone else's pipe of the name, open to any number of instances.
    unique_file_handle squatter(CreateNamedPipeW(to_wide(own_pipe_name()).c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE,
                                                 PIPE_UNLIMITED_INSTANCES, 512, 512, 0, nullptr));
    ASSERT_TRUE(squatter);
    Result<unique_file_handle> server = create_worker_pipe(own_pipe_name());
    ASSERT_FALSE(server);
    EXPECT_EQ(server.error().text(), "CreateNamedPipeW failed: " + system_error_text(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(is_access_denied(server.error()));
}

TEST(WorkerPipe, HasOneInstanceOnly)
{
    Result<unique_file_handle> first = create_worker_pipe(own_pipe_name());
    ASSERT_TRUE(first) << first.error().text();
    Result<unique_file_handle> second = create_worker_pipe(own_pipe_name());
    ASSERT_FALSE(second);
    EXPECT_TRUE(second.error().text().starts_with("CreateNamedPipeW failed: ")) << second.error().text();
}

TEST(WorkerPipe, TheClientRefusesAServerThatIsNotTheProcessInTheName)
{
    // The name says another process: this one serves it.
    const std::uint32_t other = GetCurrentProcessId() + 4;
    const std::string name = elevation_pipe_name(other);
    Result<unique_file_handle> server = create_worker_pipe(name);
    ASSERT_TRUE(server) << server.error().text();
    Result<unique_file_handle> client = connect_worker_pipe(name);
    ASSERT_FALSE(client);
    EXPECT_EQ(client.error().text(), "the worker pipe's server is process " + std::to_string(GetCurrentProcessId()) +
                                         ", not the main process " + std::to_string(other));
}

TEST(WorkerPipe, TheClientOpensOnlyAWorkerPipeName)
{
    Result<unique_file_handle> client = connect_worker_pipe(R"(\\.\pipe\darvane-progress-1-0)");
    ASSERT_FALSE(client);
    EXPECT_EQ(client.error().text(), R"(not a worker pipe name: \\.\pipe\darvane-progress-1-0)");
}

TEST(WorkerPipe, TheClientReportsAMissingPipeWithTheSystemsError)
{
    // Nobody serves this process's name: the wait runs out, then the open fails.
    Result<unique_file_handle> client = connect_worker_pipe(own_pipe_name());
    ASSERT_FALSE(client);
    EXPECT_EQ(client.error().system_code(), static_cast<std::uint32_t>(ERROR_FILE_NOT_FOUND)) << client.error().text();
}

TEST(WorkerPipe, AClientThatIsNotTheLaunchedWorkerIsCutOffAndTheWaitGoesOn)
{
    Result<unique_file_handle> server = create_worker_pipe(own_pipe_name());
    ASSERT_TRUE(server) << server.error().text();
    // This process gets in before the worker, and has its say at once.
    Result<unique_file_handle> intruder = connect_worker_pipe(own_pipe_name());
    ASSERT_TRUE(intruder) << intruder.error().text();
    write_all(intruder->get(), "{\"type\":\"done\"}\n");
    Result<child_process> worker = child_process::start(
        test_worker(), std::vector<std::string>{"--elevated-worker", own_pipe_name(), "--lang", "fr"});
    ASSERT_TRUE(worker) << worker.error().text();

    const Result<void> accepted = accept_worker_pipe(server->get(), worker->process());
    ASSERT_TRUE(accepted) << accepted.error().text();
    // Only the launched worker's bytes are read; the intruder's end is dead.
    EXPECT_EQ(read_to_end(server->get()), "connected fr\n");
    DWORD written = 0;
    EXPECT_FALSE(WriteFile(intruder->get(), "x\n", 2, &written, nullptr));
    WaitForSingleObject(worker->process(), INFINITE);
    DWORD code = 99;
    GetExitCodeProcess(worker->process(), &code);
    EXPECT_EQ(code, 0u);
}

TEST(WorkerPipe, AWorkerThatEndsWithoutConnectingEndsTheWait)
{
    Result<unique_file_handle> server = create_worker_pipe(own_pipe_name());
    ASSERT_TRUE(server) << server.error().text();
    Result<child_process> worker = child_process::start(test_worker(), std::vector<std::string>{"--exit", "7"});
    ASSERT_TRUE(worker) << worker.error().text();
    const Result<void> accepted = accept_worker_pipe(server->get(), worker->process());
    ASSERT_FALSE(accepted);
    EXPECT_EQ(accepted.error().text(), "the elevated worker ended before connecting (exit code 7)");
}

TEST(WorkerPipe, TheLaunchedCopyConnectsWithItsPipeNameAndLanguage)
{
    Result<unique_file_handle> server = create_worker_pipe(own_pipe_name());
    ASSERT_TRUE(server) << server.error().text();
    Result<unique_handle> worker = launch_elevated(test_worker(), elevated_worker_parameters(own_pipe_name(), "de"));
    ASSERT_TRUE(worker) << worker.error().text();
    const Result<void> accepted = accept_worker_pipe(server->get(), worker->get());
    ASSERT_TRUE(accepted) << accepted.error().text();
    EXPECT_EQ(read_to_end(server->get()), "connected de\n");
    WaitForSingleObject(worker->get(), INFINITE);
    DWORD code = 99;
    GetExitCodeProcess(worker->get(), &code);
    EXPECT_EQ(code, 0u);
}

TEST(WorkerPipe, AProgramThatCannotBeStartedIsALaunchFailureWithTheShellsCode)
{
    Result<unique_handle> worker = launch_elevated(testing_support::beside_test_program(L"no-such-worker.exe"), "");
    ASSERT_FALSE(worker);
    EXPECT_EQ(worker.error().text(), "elevation cancelled or failed (code " + std::to_string(SE_ERR_FNF) + ")");
}

TEST(ElevatedWorkerParameters, ReachTheCopyAsTheArgumentsTheyWere)
{
    const std::vector<std::string> pipe_names{own_pipe_name(), R"(\\.\pipe\x\)", R"(p" --silent ")"};
    for (const std::string& pipe_name : pipe_names) {
        const std::string command_line = "uninstall.exe " + elevated_worker_parameters(pipe_name, "pt");
        int count = 0;
        wchar_t** arguments = CommandLineToArgvW(to_wide(command_line).c_str(), &count);
        std::vector<std::string> read;
        for (int i = 0; i < count; ++i) read.push_back(from_wide(arguments[i]));
        LocalFree(arguments);
        EXPECT_EQ(read, (std::vector<std::string>{"uninstall.exe", "--elevated-worker", pipe_name, "--lang", "pt"}));
    }
}

}  // namespace
}  // namespace darvane
