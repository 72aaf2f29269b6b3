#include "runner/pose/PolicePose.h"

#include <cmath>

#include "engine/core/Time.h"
#include "runner/pose/ArmReach.h"

namespace {

constexpr float kTwoPi = 6.2831853f;
// Behind the runner the officer keeps to the runner's right, so the view over the runner's
// shoulder never has him in the way; only the grab brings him in behind it.
constexpr float kBeside = 0.7f;

}  // namespace

PolicePose::Pose PolicePose::poseFor(const engine::Animator& a, float phase) {
    Pose p;
    const float s = std::sin(phase);
    if (a.GetBool("cut")) {
        // The grab: lunging, both arms thrown forward at the runner.
        p.torso = {25, 0, 0};
        p.head = {-15, 0, 0};
        p.armL = {-95, 0, -8};
        p.armR = {-95, 0, 8};
        p.legL = {-35, 0, 0};
        p.legR = {25, 0, 0};
        p.bodyOffset = {0, -0.08f, 0};
        return p;
    }
    if (a.GetBool("jump")) {
        // Hurdling after the runner: knees up, arms up for balance.
        p.torso = {12, 0, 0};
        p.armL = {-140, 0, -20};
        p.armR = {-60, 0, 20};
        p.legL = {-70, 0, 0};
        p.legR = {-20, 0, 0};
        p.bodyOffset = {kBeside, 0.25f, 0};
        return p;
    }
    if (a.GetBool("play")) {
        // Sprinting: a strong forward lean, long strides, arms pumping against the legs.
        p.body = {6, 0, 0};
        p.bodyOffset = {kBeside, 0.06f * std::fabs(s), 0};
        p.torso = {8, 0, 0};
        p.head = {-10, 0, 0};
        p.legL = {50 * s, 0, 0};
        p.legR = {-50 * s, 0, 0};
        p.armL = {-55 * s, 0, -8};
        p.armR = {55 * s, 0, 8};
        return p;
    }
    // Standing by, hands near the belt.
    p.bodyOffset = {kBeside, 0, 0};
    p.torso = {2 * s, 0, 0};
    p.armL = {-10, 0, -10};
    p.armR = {-10, 0, 10};
    return p;
}

void PolicePose::LateUpdate() {
    // A paused chaser holds its pose.
    if (!animator || !animator->enabled()) return;
    const float dt = engine::Time::deltaTime;
    const bool running = animator->GetBool("play");
    phase_ = std::fmod(phase_ + dt * (running ? strideRate : 2.0f), kTwoPi);
    const Pose target = poseFor(*animator, phase_);
    current_.easeTowards(target, 1 - std::exp(-ease * dt));
    joints.place(current_);
    reachArm(*animator, joints.armL.get(), engine::AvatarIKGoal::LeftHand);
    reachArm(*animator, joints.armR.get(), engine::AvatarIKGoal::RightHand);
}
