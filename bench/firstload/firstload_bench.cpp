// The first load of a vehicle-unit download in a fresh process: each iteration starts the
// program dtco_firstload, which loads the sample once and exits. Wall-clock time of the whole
// process, and (counter "load_us") the load as the program measured it inside: argument 0 is the
// process alone, 1 the load without signature checks, 2 with every signature checked.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char **environ;

namespace {

// Runs the program once; its printed load time in microseconds, or -1 when it failed.
long long RunOnce(int mode)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string modeText = std::to_string(mode);
    const char *args[] = {DTCO_FIRSTLOAD, DROVANA_TEST_DATA_DIR "/vu-gen1-a.ddd",
                          VERITOR_MODULE_DIR, modeText.c_str(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, DTCO_FIRSTLOAD, &actions, nullptr,
                                    const_cast<char *const *>(args), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    close(out[0]);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::atoll(text.c_str());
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

} // namespace
