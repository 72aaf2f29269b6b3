#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Turns its object about the upright axis at 100 degrees a second, keeping the tilt it was
// placed with.
class Rotate : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 100;

    void Start() override;
    void Update() override;

private:
    engine::Vector3 angle{0, 0, 0};  // the Euler angles being driven
};
