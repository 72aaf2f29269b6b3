#include "runner/pose/CharacterPose.h"

#include <cmath>

#include "engine/core/Time.h"

void CharacterPose::Awake() { animator_ = GetComponent<engine::Animator>(); }

CharacterPose::Pose CharacterPose::poseFor(const engine::Animator& a, float phase) {
    // Angles about x swing a limb: negative brings a hanging limb forward (+z), positive back.
    // Angles about z lean: negative towards +x.
    Pose p;
    const float s = std::sin(phase);
    if (a.GetBool("die") || a.GetBool("cash")) {
        // Knocked over: backwards into the track after a crash, forwards when the chaser grabs.
        const bool caught = a.GetBool("cash");
        p.body = {caught ? 80.0f : -82.0f, 0, 0};
        p.bodyOffset = {0, 0.15f, 0};
        p.armL = {-150, 0, -30};
        p.armR = {-150, 0, 30};
        p.legL = {-10, 0, -8};
        p.legR = {15, 0, 8};
        return p;
    }
    if (a.GetBool("bay")) {
        // Short flight: stretched out flat, arms ahead.
        p.body = {70, 0, 0};
        p.armL = {-165, 0, -10};
        p.armR = {-165, 0, 10};
        p.legL = {6 + 4 * s, 0, 0};
        p.legR = {6 - 4 * s, 0, 0};
        p.head = {-45, 0, 0};
        return p;
    }
    if (a.GetBool("flylong")) {
        // Jetpack: upright, leaning into the climb, legs trailing.
        p.body = {18, 0, 0};
        p.armL = {-45, 0, -12};
        p.armR = {-45, 0, 12};
        p.legL = {12 + 8 * s, 0, 0};
        p.legR = {12 - 8 * s, 0, 0};
        return p;
    }
    const bool board = a.GetBool("van");
    if (a.GetBool("downhavevan") || a.GetBool("nam")) {
        // Roll: curled low, on the board or on the ground.
        p.bodyOffset = {0, board ? -0.3f : -0.5f, 0};
        p.torso = {55, 0, 0};
        p.head = {10, 0, 0};
        p.armL = {-60, 0, -10};
        p.armR = {-60, 0, 10};
        p.legL = {-95, 0, 0};
        p.legR = {-95, 0, 0};
        return p;
    }
    if (a.GetBool("jump")) {
        // Tucked in the air, one knee up, arms thrown up.
        p.torso = {10, 0, 0};
        p.armL = {-150, 0, -25};
        p.armR = {-130, 0, 25};
        p.legL = {-60, 0, 0};
        p.legR = {-25, 0, 0};
        if (a.GetBool("muvinftoright")) p.body.z = -12;
        if (a.GetBool("muvingtolef")) p.body.z = 12;
        return p;
    }
    if (board) {
        // Surfing the board: turned side-on, knees bent, arms out for balance.
        p.body = {0, 35, 0};
        p.torso = {12, 0, 0};
        p.armL = {0, 0, -65};
        p.armR = {0, 0, 65};
        p.legL = {-18, 0, -10};
        p.legR = {-18, 0, 10};
        if (a.GetBool("phaitruot")) p.body.z = -25;
        if (a.GetBool("traitruot")) p.body.z = 25;
        return p;
    }
    if (a.GetBool("play")) {
        // Running: legs and arms swing in opposition, the body bobs and leans into a turn.
        const float stride = a.GetBool("rungiay") ? 55.0f : 40.0f;
        p.bodyOffset = {0, 0.05f * std::fabs(s), 0};
        p.torso = {10, 0, 0};
        p.legL = {stride * s, 0, 0};
        p.legR = {-stride * s, 0, 0};
        p.armL = {-35 * s, 0, -6};
        p.armR = {35 * s, 0, 6};
        if (a.GetBool("muvinftoright")) p.body.z = -15;
        if (a.GetBool("muvingtolef")) p.body.z = 15;
        if (a.GetBool("touchship")) {
            p.torso.x = -20;
            p.head.x = -15;
        }
        return p;
    }
    // Standing in the menu, breathing.
    p.torso = {2 * s, 0, 0};
    p.armL = {0, 0, -5 - 2 * s};
    p.armR = {0, 0, 5 + 2 * s};
    return p;
}

void CharacterPose::Update() {
    if (!animator_ || !animator_->enabled()) return;
    const float dt = engine::Time::deltaTime;
    const bool moving = animator_->GetBool("play") || animator_->GetBool("bay") || animator_->GetBool("flylong");
    phase_ = std::fmod(phase_ + dt * (moving ? strideRate : 2.0f), 6.2831853f);
    const Pose target = poseFor(*animator_, phase_);
    current_.easeTowards(target, 1 - std::exp(-ease * dt));
    joints.place(current_);
}
