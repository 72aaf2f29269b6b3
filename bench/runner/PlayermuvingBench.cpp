#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "runner/Playermuving.h"
#include "scene/DecorScene.h"
#include "scene/RunnerScene.h"
#include "scene/SaveScene.h"
#include "scene/UiScene.h"
#include "ui/UImanager.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

// The runner on its start ground in the middle of a run, as a player's frame sees it, with the
// in-run display and the decorations on.
struct RunningScene {
    World world;
    Playermuving* runner = nullptr;

    RunningScene() {
        Time::reset();
        engine::resetClassWide();
        InstallStore(std::make_unique<SettingsStore>());
        world.beginBuild();
        scene::buildSave(world);
        scene::buildStartGround(world);
        scene::buildRunner(world);
        // The in-run display and the decorations a player sees in a run: the padded counters,
        // the turning sky and the runner's shadow.
        scene::buildUi(world);
        scene::buildDecor(world);
        world.endBuild();
        runner = Playermuving::player.get();
        for (int i = 0; i < 30; ++i) world.step(1.0 / 60.0);
        Time::timeScale = 1.15f;
        Playermuving::isplay = true;
        if (UImanager* flow = UImanager::uimanager.get()) {
            flow->paneloading->SetActive(false);
            flow->panelcoin->SetActive(true);
        }
        for (int i = 0; i < 10; ++i) world.step(1.0 / 60.0);
    }
    // The in-run score as the display shows it.
    static const std::string& scoreShown() { return UImanager::uimanager->cointxt->text; }
    // Back to the start of the ground now and then, so the runner never runs off it.
    void rewind() { runner->transform().setPosition({0, 0.8f, 5}); }
};

// Playermuving's own per-frame step: forward motion, score, clamps, companion and model.
void BM_RunnerFrameStep(benchmark::State& state) {
    RunningScene s;
    unsigned n = 0;
    const auto before = bench::allocations();
    for (auto _ : state) {
        s.runner->Update();
        if ((++n & 0xFFF) == 0) s.rewind();
    }
    const auto allocations = bench::allocations() - before;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("the runner's frame step allocated");
}
BENCHMARK(BM_RunnerFrameStep);

// A whole frame of the runner's scene: physics against the ground, every component, the pose.
void BM_RunnerSceneFrame(benchmark::State& state) {
    RunningScene s;
    unsigned n = 0;
    const auto before = bench::allocations();
    for (auto _ : state) {
        s.world.step(1.0 / 60.0);
        if ((++n & 0x3FF) == 0) s.rewind();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations());
    if (RunningScene::scoreShown().size() < 6) state.SkipWithError("the in-run score was not padded");
}
BENCHMARK(BM_RunnerSceneFrame);

}  // namespace
