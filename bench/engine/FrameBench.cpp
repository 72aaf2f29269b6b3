/*
 * Times one world step over 300 objects, each with a component that turns it about its y axis, and
 * reports heap allocations per frame; ten untimed steps come first, so what the world allocates in
 * them stays out of the count.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

class Spinner : public Component {
public:
    float angle = 0;
    void Update() override {
        angle += 90.0f * Time::deltaTime;
        transform().setLocalEulerAngles({0, angle, 0});
    }
};

void BM_SteadyFrame300Components(benchmark::State& state) {
    Time::reset();
    World world;
    for (int i = 0; i < 300; ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
    for (int i = 0; i < 10; ++i) world.step(1.0 / 60.0);
    const auto before = bench::allocations();
    for (auto _ : state) world.step(1.0 / 60.0);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SteadyFrame300Components);

}  // namespace
