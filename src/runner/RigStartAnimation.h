#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

// The camera rig's start animation. When the game flow sets the rig's animator parameter
// "play", the camera sweeps from the menu view down behind the runner to the rig's point; once
// the sweep is over and the run has begun, the rig's start operation runs, as it does at a
// restart. The cue is then used up, so the next start from the menu plays the sweep again.
class RigStartAnimation : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::GameObject> camera;  // the camera the sweep carries
    engine::Ref<engine::GameObject> point;   // where the sweep ends: the rig's camera point
    float length = 1.2f;                     // seconds of engine time

    void Awake() override;
    void LateUpdate() override;

    bool sweeping() const { return sweeping_; }

private:
    engine::Ref<engine::Animator> animator_;  // the rig's, found as it wakes
    engine::Animator::Slot play_{};
    bool sweeping_ = false;
    float elapsed_ = 0;
    engine::Vector3 from_{0, 0, 0};
};
