// The uninstaller's removal of an installation of 20,000 files in 200 folders, under Wine:
//   the removal sequence against a bare DeleteFileW loop over the same files (also on the road of
//   the POSIX-style deletion that Windows 10 takes and Wine refuses, through a stand-in), and
//   the elevated road (elevated worker, progress over the pipe) against the in-process road.
// The Windows program bench_removal_helper.exe does and times each removal on a fresh
// installation (see bench/windows); this program asks it for one measurement per iteration and
// hands Google Benchmark the helper's own time, so that neither Wine's start nor the making of
// the installation is counted. Set by ./run bench:
//   DARVANE_BENCH_REMOVAL_HELPER  the helper's Windows path (B:\bench\windows\...)
//   WINEPREFIX, WINEDEBUG, WINEDLLOVERRIDES  the Windows tree's test prefix
// At the end it prints the three ratios, from the fastest measurement of each kind (the least
// disturbed by whatever else the machine runs).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>
#include <unistd.h>

extern char** environ;

namespace {

constexpr const char* wine_loader = "/usr/lib/wine/wine64";

// The helper, started once and kept for every measurement.
class RemovalHelper
{
public:
    static RemovalHelper& instance()
    {
        static RemovalHelper helper;
        return helper;
    }

    bool running() const { return m_to != nullptr && m_from != nullptr; }
    const std::string& failure() const { return m_failure; }

    // Seconds of one measurement of `mode`, or a negative value with the helper's error.
    double measure(const std::string& mode, std::string& error)
    {
        std::fprintf(m_to, "%s\n", mode.c_str());
        std::fflush(m_to);
        char line[4096] = {};
        if (std::fgets(line, sizeof line, m_from) == nullptr) {
            error = "the helper ended";
            return -1;
        }
        std::string answer(line);
        while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r'))
            answer.pop_back();
        char* end = nullptr;
        const double seconds = std::strtod(answer.c_str(), &end);
        if (end == answer.c_str() || *end != '\0') {
            error = answer;
            return -1;
        }
        return seconds;
    }

    ~RemovalHelper()
    {
        if (m_to != nullptr)
            std::fclose(m_to);
        if (m_from != nullptr)
            std::fclose(m_from);
        if (m_pid > 0)
            waitpid(m_pid, nullptr, 0);
    }

private:
    RemovalHelper()
    {
        const char* helper = std::getenv("DARVANE_BENCH_REMOVAL_HELPER");
        if (helper == nullptr || std::getenv("WINEPREFIX") == nullptr) {
            m_failure = "DARVANE_BENCH_REMOVAL_HELPER and WINEPREFIX are not set (./run bench sets them)";
            return;
        }
        int to_helper[2], from_helper[2];
        if (pipe(to_helper) != 0 || pipe(from_helper) != 0) {
            m_failure = "pipe failed";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, to_helper[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, from_helper[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, to_helper[1]);
        posix_spawn_file_actions_addclose(&actions, from_helper[0]);
        // Wine starts a program in the Windows folder when its current folder is on no drive.
        const std::string drive_c = std::string(std::getenv("WINEPREFIX")) + "/drive_c";
        posix_spawn_file_actions_addchdir_np(&actions, drive_c.c_str());
        std::string loader(wine_loader), program(helper), option("--bench-server");
        char* arguments[] = {loader.data(), program.data(), option.data(), nullptr};
        const int spawned = posix_spawn(&m_pid, wine_loader, &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(to_helper[0]);
        close(from_helper[1]);
        if (spawned != 0) {
            m_failure = "cannot start Wine";
            close(to_helper[1]);
            close(from_helper[0]);
            return;
        }
        m_to = fdopen(to_helper[1], "w");
        m_from = fdopen(from_helper[0], "r");
    }

    pid_t m_pid = 0;
    FILE* m_to = nullptr;
    FILE* m_from = nullptr;
    std::string m_failure;
};

// The fastest measurement of each kind, for the ratios.
std::map<std::string, double>& fastest()
{
    static std::map<std::string, double> times;
    return times;
}

void BM_Removal(benchmark::State& state, const std::string& mode)
{
    RemovalHelper& helper = RemovalHelper::instance();
    if (!helper.running()) {
        state.SkipWithError(helper.failure().c_str());
        return;
    }
    for (auto _ : state) {
        std::string error;
        const double seconds = helper.measure(mode, error);
        if (seconds < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(seconds);
        auto [slot, added] = fastest().try_emplace(mode, seconds);
        slot->second = std::min(slot->second, seconds);
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}

void printRatio(const char* what, const char* slower, const char* faster, double target)
{
    const auto& times = fastest();
    if (!times.count(slower) || !times.count(faster)) {
        std::printf("%s: not measured\n", what);
        return;
    }
    const double ratio = times.at(slower) / times.at(faster);
    std::printf("%s: %.3f s / %.3f s = %.2f (target at most %.1f: %s)\n", what, times.at(slower), times.at(faster),
                ratio, target, ratio <= target ? "met" : "NOT met");
}

} // namespace

// A few measurements each, one per repetition, in a random order of kinds: one measurement makes
// and removes a whole installation under Wine, and the machine's load drifts meanwhile.
constexpr int repetitions = 4;
BENCHMARK_CAPTURE(BM_Removal, BareDeleteFileLoop, std::string("bare"))->UseManualTime()->Iterations(1)->Repetitions(repetitions)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Removal, RemovalSequence, std::string("sequence"))->UseManualTime()->Iterations(1)->Repetitions(repetitions)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Removal, RemovalSequencePosixDeletion, std::string("sequence-posix"))->UseManualTime()->Iterations(1)->Repetitions(repetitions)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Removal, InProcessRoad, std::string("in-process"))->UseManualTime()->Iterations(1)->Repetitions(repetitions)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Removal, ElevatedRoad, std::string("elevated"))->UseManualTime()->Iterations(1)->Repetitions(repetitions)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Interleaved unless the command line says otherwise.
    std::vector<char*> arguments(argv, argv + argc);
    std::string interleave("--benchmark_enable_random_interleaving=true");
    arguments.insert(arguments.begin() + 1, interleave.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    argc = count;
    argv = arguments.data();
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatio("removal sequence / bare DeleteFileW loop", "sequence", "bare", 1.3);
    printRatio("removal sequence, POSIX-style deletion / bare DeleteFileW loop", "sequence-posix", "bare", 1.3);
    printRatio("elevated road / in-process road", "elevated", "in-process", 1.2);
    return 0;
}
