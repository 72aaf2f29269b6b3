#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/QuietProcess.h"

namespace {

namespace fs = std::filesystem;

// Peak resident memory of a program run to its end, in megabytes; negative when it failed.
double peakMegabytes(std::vector<std::string> args) {
    const pid_t pid = bench::spawnQuietly(std::move(args));
    if (pid == 0) return -1;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The game in a window drawn offscreen, the automatic player going from the menu into runs for
// twenty seconds, against a program that only opens an SDL window with an OpenGL context and
// shows as many frames: how much memory the game itself takes at its peak.
void BM_WindowMemoryAboveEmptyWindow(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path dataDir = fs::temp_directory_path() / ("runner-window-memory-" + std::to_string(::getpid()));
    constexpr int kFrames = 1200;
    double game = 0;
    double empty = 0;
    for (auto _ : state) {
        fs::remove_all(dataDir);
        const double g = peakMegabytes({RUNNER_BINARY, "--autoplay", "--frames", std::to_string(kFrames), "--data-dir",
                                        dataDir.string(), "--set-store", "com.railrunner.gameGDPR=1"});
        const double e = peakMegabytes({EMPTY_WINDOW_BINARY, std::to_string(kFrames)});
        if (g < 0 || e < 0) {
            state.SkipWithError("a program did not run to its end");
            break;
        }
        game = std::max(game, g);
        empty = std::max(empty, e);
    }
    fs::remove_all(dataDir);
    state.counters["game_peak_MB"] = game;
    state.counters["empty_window_peak_MB"] = empty;
    state.counters["above_empty_MB"] = game - empty;
}
BENCHMARK(BM_WindowMemoryAboveEmptyWindow)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
