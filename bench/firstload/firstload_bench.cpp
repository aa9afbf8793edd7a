// The first load of a vehicle-unit download in a fresh process: each iteration starts the
// program dtco_firstload, which loads the sample once (lists built) and exits. Wall-clock time of
// the whole process, and (counter "load_us") the load as the program measured it inside: argument
// 0 is the process alone, 1 the load without signature checks, 2 with every signature checked.
// How much the first verified load costs above the same load made again in the same process
// (counter "above_steady_us"). The same for a signed driver card file with card_firstload (the
// file made by make_card_files first).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char **environ;

namespace {

// Runs a program once and waits for it; what it printed, or false when it failed.
bool Run(const std::vector<std::string> &argumente, std::string &text)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char *> args;
    for (const std::string &a : argumente)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char buffer[64];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    close(out[0]);
    if (spawned != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs the program once; its printed load time in microseconds, or -1 when it failed.
long long RunOnce(int mode)
{
    std::string text;
    if (!Run({DTCO_FIRSTLOAD, DROVANA_TEST_DATA_DIR "/vu-gen1-a.ddd", VERITOR_MODULE_DIR,
              std::to_string(mode)},
             text))
        return -1;
    return std::atoll(text.c_str());
}

// The first verified load and the median of seven more in the same process; the wall-clock time
// of these processes is not the measure, the counters are.
void BM_FirstVerifiedLoadAboveSteady(benchmark::State &state)
{
    double first = 0;
    double steady = 0;
    for (auto _ : state) {
        std::string text;
        if (!Run({DTCO_FIRSTLOAD, DROVANA_TEST_DATA_DIR "/vu-gen1-a.ddd", VERITOR_MODULE_DIR, "2",
                  "7"},
                 text)) {
            state.SkipWithError("dtco_firstload failed");
            return;
        }
        char *rest = nullptr;
        first += std::strtod(text.c_str(), &rest);
        steady += std::strtod(rest, nullptr);
    }
    using benchmark::Counter;
    state.counters["first_us"] = Counter(first, Counter::kAvgIterations);
    state.counters["steady_us"] = Counter(steady, Counter::kAvgIterations);
    state.counters["above_steady_us"] = Counter(first - steady, Counter::kAvgIterations);
}
BENCHMARK(BM_FirstVerifiedLoadAboveSteady)->UseRealTime()->Unit(benchmark::kMillisecond);

/** The folder with one signed card file and its root key, made at the first call; empty on failure.
 */
const std::string &CardFolder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/card_firstload_XXXXXX";
        std::string text;
        if (!mkdtemp(pattern) || !Run({MAKE_CARD_FILES, pattern, "1"}, text))
            return std::string();
        return std::string(pattern);
    }();
    return folder;
}

void BM_FirstLoadInFreshProcess(benchmark::State &state)
{
    const int mode = int(state.range(0));
    double inside = 0;
    for (auto _ : state) {
        const long long us = RunOnce(mode);
        if (us < 0) {
            state.SkipWithError("dtco_firstload failed");
            return;
        }
        inside += double(us);
    }
    state.counters["load_us"] = benchmark::Counter(inside, benchmark::Counter::kAvgIterations);
    state.SetLabel(mode == 0   ? "process alone"
                   : mode == 1 ? "first load, no signature check"
                               : "first load, every signature checked");
}
BENCHMARK(BM_FirstLoadInFreshProcess)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_CardFirstLoadInFreshProcess(benchmark::State &state)
{
    const std::string &folder = CardFolder();
    if (folder.empty()) {
        state.SkipWithError("make_card_files failed");
        return;
    }
    const int mode = int(state.range(0));
    double inside = 0;
    for (auto _ : state) {
        std::string text;
        if (!Run({CARD_FIRSTLOAD, folder + "/card0000.ddd", VERITOR_MODULE_DIR,
                  folder + "/root.key", std::to_string(mode)},
                 text)) {
            state.SkipWithError("card_firstload failed");
            return;
        }
        inside += double(std::atoll(text.c_str()));
    }
    state.counters["load_us"] = benchmark::Counter(inside, benchmark::Counter::kAvgIterations);
    state.SetLabel(mode == 0   ? "process alone"
                   : mode == 1 ? "first card load, no signature check"
                               : "first card load, every signature checked");
}
BENCHMARK(BM_CardFirstLoadInFreshProcess)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
