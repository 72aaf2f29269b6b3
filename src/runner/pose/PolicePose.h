#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "runner/IkEmty.h"
#include "runner/pose/FigurePose.h"

// Moves the police officer's joints from the chaser's animator: standing, the running cycle
// ("play"), the jump tuck ("jump") and the grab ("cut"), with each hand pulled towards its
// pose target by its weight, so the hands close on the runner during a catch. In the grab the
// officer stands beside the runner, a little beyond it, facing the hold.
class PolicePose : public engine::Component {
public:
    // Set by the scene. `body` carries the whole figure (lean, bob).
    engine::Ref<engine::Animator> animator;
    engine::Ref<IkEmty> hands;  // whose grab point the grab stands by
    FigureJoints joints;
    float strideRate = 12;  // running cycle, radians per second of engine time
    float ease = 12;        // how fast joints follow the pose, per second

    void LateUpdate() override;

    using Pose = FigurePose;
    static Pose poseFor(const engine::Animator& animator, float phase);

    const Pose& current() const { return current_; }

private:
    // Places the grab's figure by the hold of the grabbing hand; false without a carrier.
    bool standByTheHold(Pose& pose) const;

    Pose current_;
    float phase_ = 0;
    bool grabbed_ = false;  // the last pose placed was the grab
};
