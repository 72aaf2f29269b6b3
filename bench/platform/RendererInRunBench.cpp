#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Session.h"
#include "platform/DesktopFrontend.h"
#include "runner/Playermuving.h"

namespace {

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The offscreen window, with the main thread's time of drawing the scene and of painting the
// interface taken in the frames of runs in progress after the first `from`.
class TimedWindow final : public platform::Frontend {
public:
    TimedWindow(std::unique_ptr<platform::DesktopFrontend> window, std::uint64_t from) : window_(std::move(window)), from_(from) {}

    bool pumpEvents(engine::World& world) override { return window_->pumpEvents(world); }
    double frameTime() override { return window_->frameTime(); }
    void render(engine::World& world) override {
        const int width = window_->drawableWidth(), height = window_->drawableHeight();
        const bool timed = ++frames_ > from_ && Playermuving::isplay;
        const double start = threadSeconds();
        window_->renderer().draw(world, width, height);
        const double drawn = threadSeconds();
        window_->painter().paint(width, height, &window_->adverts());
        if (!timed) return;
        ++timedFrames;
        sceneSeconds += drawn - start;
        interfaceSeconds += threadSeconds() - drawn;
        const platform::Renderer::Stats& stats = window_->renderer().stats();
        shapes += stats.drawn + stats.culled;
        placed += stats.placed;
    }
    void present() override { window_->present(); }
    bool writeScreenshot(const std::filesystem::path& path) override { return window_->writeScreenshot(path); }

    int timedFrames = 0;
    double sceneSeconds = 0, interfaceSeconds = 0;
    double shapes = 0, placed = 0;

private:
    std::unique_ptr<platform::DesktopFrontend> window_;
    std::uint64_t from_;
    std::uint64_t frames_ = 0;
};

// What drawing a frame of a run costs the main thread in the 1280×720 offscreen window: the
// automatic player plays seed 1 for 35 seconds and the frames of runs in progress after the
// 20th second are timed (thread CPU time, so waiting for the GPU is left out). `scene_ms` is the
// renderer (finding, culling, placing and sending the shapes), `interface_ms` the painter.
void BM_RendererDrawInARun(benchmark::State& state) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto dataDir = std::filesystem::temp_directory_path() / ("runner-bench-draw-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(dataDir);
        platform::DesktopOptions window;
        window.vsync = false;
        window.audio = false;
        window.fixedFrameTime = app::Session::kFrameTime;
        std::string error;
        auto desktop = platform::DesktopFrontend::create(window, error);
        if (!desktop) {
            state.SkipWithError(("no GL context: " + error).c_str());
            return;
        }
        app::Options options;
        options.autoplay = true;
        options.seed = 1;
        options.frames = 35 * 60;
        options.dataDir = dataDir;
        TimedWindow timed(std::move(desktop), 20 * 60);
        app::Session session(options, timed);
        if (session.run() != 0 || timed.timedFrames == 0) state.SkipWithError("no frame of a run was drawn");
        const double frames = timed.timedFrames;
        state.counters["frames"] = frames;
        state.counters["scene_ms"] = timed.sceneSeconds / frames * 1e3;
        state.counters["interface_ms"] = timed.interfaceSeconds / frames * 1e3;
        state.counters["shapes_shown"] = timed.shapes / frames;
        state.counters["shapes_placed"] = timed.placed / frames;
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_RendererDrawInARun)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
