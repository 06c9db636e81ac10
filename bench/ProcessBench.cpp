// Benchmarks of whole sprout processes: start-up to the title's first frame, a whole headless
// playthrough by the bot, and the playthrough's peak memory (counter "peak_rss_mb").
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs sprout with `args` (standard input from `input`, output discarded); its exit status and peak
// resident memory in kilobytes.
int runSprout(const std::vector<std::string>& args, const std::string& input, long& peakKb) {
    int in[2];
    if (pipe(in) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        // The child reads its script from the pipe. Both original descriptors are closed
        // afterwards: a write end left open here would keep the child from ever seeing end of
        // input.
        dup2(in[0], 0);
        close(in[0]);
        close(in[1]);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv{const_cast<char*>(SPROUT_BENCH_SPROUT)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, which then sees status 127.
        _exit(127);
    }
    close(in[0]);
    if (!input.empty() && write(in[1], input.data(), input.size()) < 0) {
    }
    // Closing the write end gives the child its end of file, also when the input is empty.
    close(in[1]);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    peakKb = usage.ru_maxrss;
    // A child killed by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// mkdtemp fills in the X's in place, so the name must be a writable array. If it fails, /tmp
// itself is used.
std::string tempDir() {
    char dir[] = "/tmp/sprout-bench-run-XXXXXX";
    return mkdtemp(dir) ? dir : "/tmp";
}

void BM_StartupToTitle(benchmark::State& state) {
    const std::string data = tempDir();
    long peak = 0;
    for (auto _ : state) {
        int status =
            runSprout({"--headless", "--data-dir", data, "--content", SPROUT_BENCH_CONTENT, "--script", "-"},
                      "wait-picture button_newgame.png 5\nquit\n", peak);
        if (status != 0) state.SkipWithError("sprout did not reach the title");
    }
}
// Real time is measured because the work happens in a child process, which the parent's own CPU
// time leaves out.
BENCHMARK(BM_StartupToTitle)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholePlaythrough(benchmark::State& state) {
    long peak = 0;
    for (auto _ : state) {
        const std::string data = tempDir();
        runSprout({"--headless", "--bot", "--strategy", "balanced", "--seed", "1", "--data-dir", data,
                   "--content", SPROUT_BENCH_CONTENT},
                  "", peak);
    }
    // ru_maxrss is in kilobytes on Linux, so 204800 is reported as 200.
    state.counters["peak_rss_mb"] = peak / 1024.0;
}
BENCHMARK(BM_WholePlaythrough)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
