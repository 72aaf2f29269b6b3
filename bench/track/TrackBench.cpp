#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "runner/Playermuving.h"
#include "scene/RunnerScene.h"
#include "scene/SaveScene.h"
#include "scene/TrackScene.h"
#include "support/AllocationCounter.h"
#include "track/Chekdestroi.h"
#include "track/Makesupway.h"
#include "track/Manageritem.h"
#include "track/goodCPU.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The runner on the track the game lays for it, after the start-up layout, with the runner
// moved by hand (its body off) so only the track's own work is measured.
struct TrackOnly {
    std::unique_ptr<engine::World> world;

    TrackOnly() {
        engine::Time::reset();
        engine::Random::seed(1);
        engine::resetClassWide();
        engine::Store().SetInt("hd", 1);  // not a first game: no tutorial course on the track
        world = std::make_unique<engine::World>();
        world->registerScene("track", [](engine::World& w) {
            scene::buildSave(w);
            scene::buildRunner(w);
            scene::buildTrack(w);
        });
        world->loadSceneNow("track");
        frames(300);
        runner().GetComponent<engine::Rigidbody>()->setEnabled(false);
    }
    ~TrackOnly() {
        world.reset();
        engine::resetClassWide();
        engine::Store().DeleteKey("hd");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->step(kFrame);
    }
    static Playermuving& runner() { return *Playermuving::player; }
    static Makesupway& track() { return *Makesupway::makemap; }
};

// One laying point: the next piece of the ring goes to the far end and a group is drawn and
// moved in, one object a frame. Coin layouts are held back (as during the jetpack) so what is
// counted is the track's own: no scene object may be created.
void BM_LayPieceAndDrawGroup(benchmark::State& state) {
    TrackOnly scene;
    Manageritem::baylongcoin = true;
    const std::size_t objects = scene.world->objectCount();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const float z = Makesupway::checkshowx;
        scene.runner().transform().setPosition({0, 0.8f, z - 1});
        scene.frames(40);  // the gate of the last draw is open again
        scene.runner().transform().setPosition({0, 0.8f, z});
        const std::uint64_t before = bench::allocations();
        state.ResumeTiming();
        scene.frames(30);  // the largest group arrives within 24 frames
        state.PauseTiming();
        allocations += bench::allocations() - before;
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["objects_created"] = static_cast<double>(scene.world->objectCount()) - static_cast<double>(objects);
    state.counters["allocs/lay"] = static_cast<double>(allocations) / n;
    state.counters["pieces_ahead"] = TrackOnly::track().location.z - scene.runner().transform().position().z;
    Manageritem::baylongcoin = false;
}
BENCHMARK(BM_LayPieceAndDrawGroup)->Unit(benchmark::kMicrosecond);

// A frame of the runner and its track with 300 coins lying ahead, all switched on by the
// visibility volume and spinning.
void BM_FrameWith300CoinsOnTheTrack(benchmark::State& state) {
    TrackOnly scene;
    Makesupway::checkshowx = 1e9f;  // no laying point while the frames are timed
    goodCPU::intance->GetStartrotay(true);
    Makesupway& track = TrackOnly::track();
    scene.frames(90);  // the opening groups' coins are laid; they are taken away
    for (auto& coin : track.ManagerAllcoin) engine::GameObject::DestroyImmediate(coin.get());
    track.ManagerAllcoin.clear();
    const std::size_t from = 0;
    for (int row = 0; row < 25; ++row) {
        const auto lane = static_cast<stylecreatecoinposisition>(row % 3);
        track.StartCoroutine(track.Createitem(12, 10 + 6.0f * static_cast<float>(row), stylecreatecoin::line, lane));
    }
    scene.frames(70);
    int on = 0;
    for (std::size_t i = from; i < track.ManagerAllcoin.size(); ++i)
        if (auto* c = track.ManagerAllcoin[i] ? track.ManagerAllcoin[i]->GetComponent<Chekdestroi>() : nullptr)
            on += c->enabled() && c->rotaychidcoi ? 1 : 0;
    const std::uint64_t before = bench::allocations();
    for (auto _ : state) scene.world->step(kFrame);
    state.counters["coins_on"] = on;
    state.counters["touching_pairs"] = static_cast<double>(engine::PhysicsWorld::of(*scene.world).pairCount());
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWith300CoinsOnTheTrack)->Unit(benchmark::kMicrosecond);

// The same frame without the coins, for comparison.
void BM_FrameOfTheTrackAlone(benchmark::State& state) {
    TrackOnly scene;
    Makesupway::checkshowx = 1e9f;
    goodCPU::intance->GetStartrotay(true);
    scene.frames(70);
    for (auto _ : state) scene.world->step(kFrame);
}
BENCHMARK(BM_FrameOfTheTrackAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
