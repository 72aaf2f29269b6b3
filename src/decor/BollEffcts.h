#pragma once
#include "engine/core/Component.h"

// A burst that swells and tumbles for a second, then removes itself.
class BollEffcts : public engine::Component {
public:
    static constexpr float kLifetime = 1;  // seconds of game time

    void Awake() override;
    void Update() override;

private:
    float speed = 5;  // growth of the scale per second, on each axis
};
