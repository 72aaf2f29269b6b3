#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// The runner's shadow: it follows the runner along the track and across the lanes, lying on
// the ground, or on the train roofs while the runner is up there.
class shader : public engine::Component {
public:
    // Above this the runner counts as up on the roofs.
    static constexpr float kRoofRunner = 4;

    engine::Ref<engine::GameObject> playertaget;  // whose x and z are followed
    // Where the shadow lies: on the ground, and on the roofs. The scene sets them to its own surfaces.
    float groundheight = 0.117f;
    float roofheight = 3;

    void Update() override;
};
