#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// The point the camera looks at: level with the runner along the track, above it and across
// from it by the scene's offsets, with its own damping so the view does not jerk.
class TagetLockAT : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::GameObject> TAGETPLAYER;
    float height = 0;
    float height1 = 0;

    float heightDamping = 2;
    float heightDamping1 = 2;
    float wantedHeight = 0, wantedHeight1 = 0;
    float currentHeight = 0, currentHeight1 = 0;

    void Update() override;
};
