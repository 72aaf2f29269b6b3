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
#include "runner/Playermuving.h"
#include "support/AllocationCounter.h"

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

// The headless frontend, counting the heap allocations of every frame the runner runs through
// a scene that stands as it was (no object or component made or destroyed in it): from one
// frame's start to the next, so the automatic player, the input and the frame are all counted.
class AllocationWatch final : public platform::Frontend {
public:
    // Counts the frames after the first `from`.
    explicit AllocationWatch(std::uint64_t from) : from_(from) {}

    bool pumpEvents(engine::World& world) override {
        const std::uint64_t allocations = bench::allocations();
        const bool running = Playermuving::isplay;
        if (frames_ > from_ && wasRunning_ && running && world.churn() == churnAtStart_) {
            const std::uint64_t made = allocations - allocationsAtStart_;
            ++steadyFrames;
            steadyAllocations += made;
            if (made > 0) ++allocatingFrames;
        }
        ++frames_;
        wasRunning_ = running;
        churnAtStart_ = world.churn();
        allocationsAtStart_ = bench::allocations();
        return inner_.pumpEvents(world);
    }
    double frameTime() override { return inner_.frameTime(); }
    void render(engine::World& world) override { inner_.render(world); }
    void present() override { inner_.present(); }
    bool writeScreenshot(const std::filesystem::path& path) override { return inner_.writeScreenshot(path); }

    std::uint64_t steadyFrames = 0;
    std::uint64_t steadyAllocations = 0;
    std::uint64_t allocatingFrames = 0;

private:
    platform::HeadlessFrontend inner_{app::Session::kFrameTime};
    std::uint64_t from_;
    std::uint64_t frames_ = 0;
    bool wasRunning_ = false;
    std::uint64_t churnAtStart_ = 0;
    std::uint64_t allocationsAtStart_ = 0;
};

// The N-th minute of autoplay (seed 1): heap allocations in the frames where the runner runs and
// nothing is made or destroyed. Coins and pickups laid ahead and taken are made and destroyed, and
// those frames are left out; every other running frame should allocate nothing. The first minute
// also counts the lists that grow to the sizes the game needs, once.
void BM_AutoplayMinuteSteadyAllocations(benchmark::State& state) {
    const auto minute = static_cast<std::uint64_t>(state.range(0));
    const auto dataDir = std::filesystem::temp_directory_path() / ("runner-bench-alloc-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(dataDir);
        app::Options options;
        options.headless = true;
        options.autoplay = true;
        options.seed = 1;
        options.frames = minute * 60 * 60;
        options.dataDir = dataDir;
        AllocationWatch watch((minute - 1) * 60 * 60);
        app::Session session(options, watch);
        if (session.run() != 0) state.SkipWithError("the session did not run");
        state.counters["steady_frames"] = static_cast<double>(watch.steadyFrames);
        state.counters["allocating_frames"] = static_cast<double>(watch.allocatingFrames);
        state.counters["allocs/steady_frame"] =
            watch.steadyFrames ? static_cast<double>(watch.steadyAllocations) / static_cast<double>(watch.steadyFrames) : 0.0;
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_AutoplayMinuteSteadyAllocations)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
