#pragma once
#include "engine/core/Component.h"

// Turns its object about its own upright axis at 50 degrees a second.
class quaydoituong : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 50;

    void Update() override;
};
