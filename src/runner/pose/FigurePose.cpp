/*
 * Blends one set of joint angles and offsets towards another and writes the result onto the
 * scene's joints, skipping joints that are not set.
 */
#include "runner/pose/FigurePose.h"

#include "engine/core/Transform.h"

namespace {

void turn(const engine::Ref<engine::GameObject>& joint, const engine::Vector3& angles) {
    if (joint) joint->transform().setLocalEulerAngles(angles);
}

}  // namespace

void FigurePose::easeTowards(const FigurePose& target, float k) {
    // Angles blend as plain numbers, not the short way round: from 350 towards 10 with k = 0.5
    // gives 180, so a caller wraps its target first.
    const auto towards = [k](engine::Vector3& value, const engine::Vector3& to) { value += (to - value) * k; };
    towards(body, target.body);
    towards(bodyOffset, target.bodyOffset);
    towards(torso, target.torso);
    towards(head, target.head);
    towards(armL, target.armL);
    towards(armR, target.armR);
    towards(legL, target.legL);
    towards(legR, target.legR);
}

void FigureJoints::place(const FigurePose& pose, bool upperBody) const {
    turn(body, pose.body);
    if (body) body->transform().setLocalPosition(pose.bodyOffset);
    turn(legL, pose.legL);
    turn(legR, pose.legR);
    if (!upperBody) return;
    turn(torso, pose.torso);
    turn(head, pose.head);
    turn(armL, pose.armL);
    turn(armR, pose.armR);
}
