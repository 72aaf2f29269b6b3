#pragma once
#include "engine/core/World.h"

namespace support {

// Steps `n` frames of `dt` seconds of real time (the headless frame time by default).
inline void stepFrames(engine::World& world, int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) world.step(dt);
}

// Steps until the predicate holds; returns the frames taken, or -1 after `limit` frames.
template <class Pred>
int stepUntil(engine::World& world, Pred pred, int limit = 10000, double dt = 1.0 / 60.0) {
    for (int i = 1; i <= limit; ++i) {
        world.step(dt);
        if (pred()) return i;
    }
    return -1;
}

}  // namespace support
