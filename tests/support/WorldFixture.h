#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

// A fresh world and clock for each test, stepped at the headless frame time.
class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() {
        engine::Time::reset();
        engine::Random::seed(1);
        world = std::make_unique<engine::World>();
    }
    ~WorldFixture() override { world.reset(); }

    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) world->step(dt);
    }
    // Steps until the predicate holds; returns the frames taken, or -1 after `limit` frames.
    template <class Pred>
    int framesUntil(Pred pred, int limit = 10000, double dt = 1.0 / 60.0) {
        for (int i = 1; i <= limit; ++i) {
            world->step(dt);
            if (pred()) return i;
        }
        return -1;
    }

    std::unique_ptr<engine::World> world;
};
