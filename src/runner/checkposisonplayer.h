#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// Keeps its object level with the target in height and along the track during a run, on its
// own line across the track.
class checkposisonplayer : public engine::Component {
public:
    engine::Ref<engine::GameObject> taget;

    void Update() override;
};
