#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "runner/pose/FigurePose.h"

// Moves the police officer's joints from the chaser's animator: standing, the running cycle
// ("play"), the jump tuck ("jump") and the grab ("cut"), with each hand pulled towards its
// pose target by its weight, so the hands close on the runner during a catch.
class PolicePose : public engine::Component {
public:
    // Set by the scene. `body` carries the whole figure (lean, bob).
    engine::Ref<engine::Animator> animator;
    FigureJoints joints;
    float strideRate = 12;  // running cycle, radians per second of engine time
    float ease = 12;        // how fast joints follow the pose, per second

    void LateUpdate() override;

    using Pose = FigurePose;
    static Pose poseFor(const engine::Animator& animator, float phase);

    const Pose& current() const { return current_; }

private:
    Pose current_;
    float phase_ = 0;
};
