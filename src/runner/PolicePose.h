#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

// Moves the police officer's joints from the chaser's animator: standing, the running cycle
// ("play"), the jump tuck ("jump") and the grab ("cut"), with each hand pulled towards its
// pose target by its weight, so the hands close on the runner during a catch.
class PolicePose : public engine::Component {
public:
    // Set by the scene. `body` carries the whole figure (lean, bob).
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> body, torso, head, armL, armR, legL, legR;
    float strideRate = 12;  // running cycle, radians per second of engine time
    float ease = 12;        // how fast joints follow the pose, per second

    void LateUpdate() override;

    // Joint angles (degrees about local x, y, z) and body offset of one pose. Angles about x
    // swing a hanging limb: negative brings it forward (+z).
    struct Pose {
        engine::Vector3 body{0, 0, 0};
        engine::Vector3 bodyOffset{0, 0, 0};
        engine::Vector3 torso{0, 0, 0};
        engine::Vector3 head{0, 0, 0};
        engine::Vector3 armL{0, 0, 0}, armR{0, 0, 0};
        engine::Vector3 legL{0, 0, 0}, legR{0, 0, 0};
    };
    static Pose poseFor(const engine::Animator& animator, float phase);

    const Pose& current() const { return current_; }

private:
    // Turns an arm so it points at its hand's target, as far as the hand's weight says.

    Pose current_;
    float phase_ = 0;
};
