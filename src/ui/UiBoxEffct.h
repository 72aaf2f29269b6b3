#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

// The sparkles of the mystery box. On the emitter (an object named "imgshow") it sends out a
// copy of `intance` every `delay` seconds; on a sparkle (tagged "bum") it flies a fixed step a
// frame in a random direction and is gone after 1.5 s.
class UiBoxEffct : public engine::Component {
public:
    static constexpr float kSparkleSeconds = 1.5f;

    engine::Prefab intance;  // the sparkle
    float delay = 0.1f;
    float timer = 0;
    float speedx = 0, speedy = 0;  // a sparkle's step a frame, in reference pixels

    void Start() override;
    void Update() override;

    // A step of -15 to 14; a sparkle too slow to leave the box (-1, 0 or 1) takes 10 instead.
    static float drawSpeed();
};
