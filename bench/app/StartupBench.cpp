#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/QuietProcess.h"

namespace {

namespace fs = std::filesystem;

// From starting the game's process to its main menu on the screen, ready for a tap: the real
// binary in a window drawn offscreen, as a returning player (consent given) launches it. The
// game reports the end of loading in its event stream, here a pipe, in the frame after the menu
// first showed.
void BM_StartToMenu(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("runner-startup-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path pipe = dir / "events";
    if (::mkfifo(pipe.c_str(), 0600) != 0) {
        state.SkipWithError("no pipe for the event stream");
        return;
    }
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string dataDir = (dir / "data").string();
    std::vector<std::string> args{RUNNER_BINARY, "--data-dir", dataDir, "--set-store", "com.railrunner.gameGDPR=1",
                                  "--events", pipe.string()};

    std::vector<double> seconds;
    for (auto _ : state) {
        fs::remove_all(dataDir);
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = bench::spawnQuietly(args);
        if (pid == 0) {
            state.SkipWithError("the game did not start");
            break;
        }
        std::FILE* events = std::fopen(pipe.c_str(), "r");
        bool menu = false;
        char line[4096];
        while (events && std::fgets(line, sizeof line, events)) {
            if (std::strstr(line, "\"StartLoading:Finish\"")) {
                menu = true;
                break;
            }
        }
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ::kill(pid, SIGTERM);
        if (events) {
            while (std::fgets(line, sizeof line, events)) {
            }
            std::fclose(events);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!menu) {
            state.SkipWithError("the game never showed its menu");
            break;
        }
        seconds.push_back(took);
        state.SetIterationTime(took);
    }
    if (!seconds.empty()) {
        double best = seconds.front();
        for (double s : seconds) best = std::min(best, s);
        state.counters["best_s"] = best;
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StartToMenu)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
