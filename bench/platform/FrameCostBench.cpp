/*
 * Measures what drawing a game-like scene costs over a bare clear and swap. It opens a desktop
 * frontend, builds the railway scene, steps the world once, and from then on only draws, so each
 * game frame shows the same state. The first frame is timed alone, twenty pairs of frames warm up,
 * and then the loop times an empty and a game frame in turn.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "platform/DesktopFrontend.h"
#include "platform/Gl.h"
#include "platform/RailwayScene.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// What a frame of the game costs to draw, offscreen at 1280×720, against a frame that only
// clears and swaps. Each iteration draws one of each, so both see the same machine state; the
// GPU's work is waited for in both (glFinish), so queued work is never left out.
void BM_GameFrameOverEmptyFrame(benchmark::State& state) {
    // A video driver already set in the environment wins, so the benchmark can also be run in a
    // real window.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::DesktopOptions options;
    options.vsync = false;
    options.audio = false;
    options.fixedFrameTime = 1.0 / 60.0;
    std::string error;
    const auto frontend = platform::DesktopFrontend::create(options, error);
    if (!frontend) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    engine::Time::reset();
    engine::World world;
    world.beginBuild();
    const bench::RailwayScene::Counts counts = bench::RailwayScene::build(1500, 60, 20);
    world.endBuild();
    frontend->pumpEvents(world);
    world.step(frontend->frameTime());

    // The first frame is kept out of the averages, since whatever is prepared on first use is paid
    // for here.
    const auto firstStart = Clock::now();
    frontend->render(world);
    frontend->present();
    glFinish();
    const double first = secondsSince(firstStart);

    auto emptyFrame = [&] {
        glViewport(0, 0, frontend->drawableWidth(), frontend->drawableHeight());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frontend->present();
        glFinish();
    };
    auto gameFrame = [&] {
        frontend->render(world);
        frontend->present();
        glFinish();
    };
    for (int i = 0; i < 20; ++i) {
        emptyFrame();
        gameFrame();
    }
    double empty = 0, game = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        emptyFrame();
        empty += secondsSince(start);
        start = Clock::now();
        gameFrame();
        const double g = secondsSince(start);
        game += g;
        // Only the game frame counts as the benchmark's time; the empty frame shows up in the
        // counters alone. With 0.5 ms empty and 2 ms for the game, the reported time is 2 ms and
        // the ratio 4.
        state.SetIterationTime(g);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["empty_ms"] = empty / n * 1e3;
    state.counters["game_ms"] = game / n * 1e3;
    state.counters["ratio"] = game / empty;
    state.counters["first_frame_ms"] = first * 1e3;
    state.counters["meshes"] = counts.meshes;
    state.counters["drawn"] = frontend->renderer().stats().drawn;
    state.counters["triangles"] = static_cast<double>(frontend->renderer().stats().triangles);
    state.counters["draw_calls"] =
        static_cast<double>(frontend->renderer().stats().drawCalls) + static_cast<double>(frontend->painter().drawCalls());
}
BENCHMARK(BM_GameFrameOverEmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
