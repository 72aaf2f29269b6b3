#include "runner/pose/PolicePose.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "runner/pose/ArmReach.h"

using engine::AvatarIKGoal;
using engine::Vector3;

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kDegrees = 57.29578f;
// Behind the runner the officer keeps to the runner's right, so the view over the runner's
// shoulder never has him in the way; only the grab brings him in behind it.
constexpr float kBeside = 0.7f;
// In the grab the officer stands this far from the hold on the runner's back, to the side he
// grabs from and behind the runner, so both figures stand clear of each other and the reaching
// hand just closes on the hold.
constexpr float kHoldReach = 0.72f;
constexpr float kHoldAside = 0.88f, kHoldBehind = 0.47f;  // the direction from the hold

// The hand the grab reaches with: the left when it has weight, else the right.
AvatarIKGoal grabbingHand(const engine::Animator& a) {
    return a.GetIKPositionWeight(AvatarIKGoal::LeftHand) > 0 ? AvatarIKGoal::LeftHand : AvatarIKGoal::RightHand;
}

float wrapDegrees(float a) { return a - 360.0f * std::floor((a + 180.0f) / 360.0f); }

}  // namespace

PolicePose::Pose PolicePose::poseFor(const engine::Animator& a, float phase) {
    Pose p;
    const float s = std::sin(phase);
    if (a.GetBool("cut")) {
        // The grab: leaning in on a step forward, one hand reaching for the hold (its arm is
        // turned onto it afterwards), the other at the belt.
        const bool left = grabbingHand(a) == AvatarIKGoal::LeftHand;
        p.torso = {18, 0, 0};
        p.head = {-12, 0, 0};
        p.armL = left ? Vector3(-80, 0, -8) : Vector3(-15, 0, -12);
        p.armR = left ? Vector3(-15, 0, 12) : Vector3(-80, 0, 8);
        p.legL = {-28, 0, 0};
        p.legR = {18, 0, 0};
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

bool PolicePose::standByTheHold(Pose& pose) const {
    const engine::Transform* carrier = joints.body ? joints.body->transform().parent() : nullptr;
    const engine::GameObject* holdPoint = hands ? hands->maintaget.get() : nullptr;
    const AvatarIKGoal hand = grabbingHand(*animator);
    if (!carrier || !holdPoint || animator->GetIKPositionWeight(hand) <= 0) return false;
    const Vector3 hold = holdPoint->transform().position();
    // Behind the runner: the way its back faces.
    Vector3 behind = holdPoint->transform().TransformDirection({0, 0, -1});
    behind.y = 0;
    if (glm::length(behind) < 1e-3f) return false;
    behind = glm::normalize(behind);
    // The left hand grabs from the runner's left as the camera sees it, the right from its right.
    const float side = hand == AvatarIKGoal::LeftHand ? -1.0f : 1.0f;
    Vector3 spot = hold + (Vector3(side * kHoldAside, 0, 0) + behind * kHoldBehind) * kHoldReach;
    const Vector3 from = carrier->position();
    spot.y = from.y;
    const Vector3 local = glm::inverse(carrier->rotation()) * (spot - from);
    pose.bodyOffset = {local.x, pose.bodyOffset.y, local.z};
    // Turned to face the hold, whichever way the chaser itself is turned.
    const Vector3 ahead = carrier->TransformDirection({0, 0, 1});
    const float facing = (std::atan2(hold.x - spot.x, hold.z - spot.z) - std::atan2(ahead.x, ahead.z)) * kDegrees;
    pose.body.y = current_.body.y + wrapDegrees(facing - current_.body.y);
    return true;
}

void PolicePose::LateUpdate() {
    // A paused chaser holds its pose.
    if (!animator || !animator->enabled()) return;
    const float dt = engine::Time::deltaTime;
    const bool running = animator->GetBool("play");
    phase_ = std::fmod(phase_ + dt * (running ? strideRate : 2.0f), kTwoPi);
    Pose target = poseFor(*animator, phase_);
    const bool grabbing = animator->GetBool("cut");
    const bool holding = grabbing && standByTheHold(target);
    // The grab is one blow: the officer takes its pose and his place by the runner at once (the
    // runner is turned round in the same moment) and keeps that place while the chaser settles
    // beside the runner. Easing there would swing his limbs and carry him through the runner.
    if (holding && !grabbed_)
        current_ = target;
    else
        current_.easeTowards(target, 1 - std::exp(-ease * dt));
    if (holding) current_.bodyOffset = target.bodyOffset;
    grabbed_ = holding;
    joints.place(current_);
    reachArm(*animator, joints.armL.get(), AvatarIKGoal::LeftHand);
    reachArm(*animator, joints.armR.get(), AvatarIKGoal::RightHand);
}
