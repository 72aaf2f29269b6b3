#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/AutoPlayer.h"
#include "app/ProcessMemory.h"
#include "app/Session.h"
#include "engine/core/Time.h"
#include "platform/HeadlessFrontend.h"

namespace {

// An hour of play by the automatic player, headless, as `runner --headless --autoplay --seconds
// 3600 --seed 1` plays it: how much faster than real time it runs, and whether memory stays put
// once the game has warmed up.
void BM_AutoplayHour(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / ("runner-bench-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(dataDir);
        app::Options options;
        options.headless = true;
        options.autoplay = true;
        options.seed = 1;
        options.frames = static_cast<std::uint64_t>(state.range(0)) * 60;
        options.dataDir = dataDir;
        platform::HeadlessFrontend frontend(app::Session::kFrameTime);
        app::Session session(options, frontend);
        const auto start = std::chrono::steady_clock::now();
        if (session.run() != 0) state.SkipWithError("the session did not run");
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const app::ProcessMemory end = app::ProcessMemory::now();
        state.counters["simulated/real"] = engine::Time::unscaledTime / wall;
        state.counters["peak_MB"] = static_cast<double>(end.peakKb) / 1024.0;
        state.counters["end_minus_first_minute_MB"] =
            (static_cast<double>(end.residentKb) - static_cast<double>(session.memoryAfterFirstMinute().residentKb)) / 1024.0;
        state.counters["runs"] = static_cast<double>(session.autoplayer()->runs().size());
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_AutoplayHour)->Arg(3600)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
