// BLAKE3 of a 64 MiB file with this project's build of the library, against b3sum
// --num-threads 1 on the same file; the last line gives the ratio of the two times. The file is
// hashed as it is read, in pieces of 1 MiB; b3sum's time includes starting the program, about a
// millisecond. A third case reads the whole file into memory first, then hashes it, as the
// plug-in check does with a DLL: most of its extra time is the fresh 64 MiB buffer.

#include "removal/path_util.h"

#include <benchmark/benchmark.h>
#include <blake3.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

extern char** environ;

namespace {

constexpr std::size_t file_size = 64u << 20;

// The file, written once with bytes that have no pattern a hash could profit from.
const std::filesystem::path& sample_file()
{
    static const std::filesystem::path path = [] {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("bench_blake3-" + std::to_string(getpid()) + ".bin");
        std::string bytes(file_size, '\0');
        std::uint64_t state = 0x9e3779b97f4a7c15u;
        for (char& byte : bytes) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            byte = static_cast<char>(state >> 56);
        }
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }();
    return path;
}

std::string read_whole_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(std::filesystem::file_size(path), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

void BM_Blake3File(benchmark::State& state)
{
    const std::filesystem::path& file = sample_file();
    constexpr std::size_t piece = 1u << 20;
    const auto buffer = std::make_unique<std::uint8_t[]>(piece);
    for (auto _ : state) {
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
        if (!in) {
            state.SkipWithError("cannot open the file");
            break;
        }
        blake3_hasher hasher;
        blake3_hasher_init(&hasher);
        while (const std::size_t got = std::fread(buffer.get(), 1, piece, in.get()))
            blake3_hasher_update(&hasher, buffer.get(), got);
        std::uint8_t digest[BLAKE3_OUT_LEN];
        blake3_hasher_finalize(&hasher, digest, BLAKE3_OUT_LEN);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_size));
}
BENCHMARK(BM_Blake3File)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Blake3WholeFileInMemory(benchmark::State& state)
{
    const std::filesystem::path& file = sample_file();
    for (auto _ : state) {
        std::string digest = darvane::blake3_hex(read_whole_file(file));
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_size));
}
BENCHMARK(BM_Blake3WholeFileInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_B3sumFile(benchmark::State& state)
{
    const std::string file = sample_file().string();
    char* argv[] = {const_cast<char*>(B3SUM), const_cast<char*>("--num-threads"), const_cast<char*>("1"),
                    const_cast<char*>(file.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, B3SUM, &actions, nullptr, argv, environ) != 0 || waitpid(pid, &status, 0) != pid ||
            !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("b3sum failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_size));
}
BENCHMARK(BM_B3sumFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console report, keeping each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove(sample_file(), ignored);
    const auto ours = reporter.times.find("BM_Blake3File");
    const auto b3sum = reporter.times.find("BM_B3sumFile");
    if (ours != reporter.times.end() && b3sum != reporter.times.end() && b3sum->second > 0)
        std::cout << "BLAKE3 of a 64 MiB file: " << std::fixed << std::setprecision(2) << ours->second / b3sum->second
                  << " times the time of b3sum --num-threads 1" << std::endl;
    return 0;
}
