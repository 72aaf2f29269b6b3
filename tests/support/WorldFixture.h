/*
 * Gives each test an empty world that it steps by hand, without a store or a scene.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/Stepping.h"

// A fresh world and clock for each test, stepped at the headless frame time.
class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() {
        // The clock and the random sequence outlive a single test, so both are put back before the
        // world is built; results then do not depend on which tests ran earlier.
        engine::Time::reset();
        engine::Random::seed(1);
        world = std::make_unique<engine::World>();
    }
    ~WorldFixture() override { world.reset(); }

    void frames(int n, double dt = 1.0 / 60.0) { support::stepFrames(*world, n, dt); }
    template <class Pred>
    int framesUntil(Pred pred, int limit = 10000, double dt = 1.0 / 60.0) {
        return support::stepUntil(*world, pred, limit, dt);
    }

    std::unique_ptr<engine::World> world;
};
