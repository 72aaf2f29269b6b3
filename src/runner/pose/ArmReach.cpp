/*
 * Blends an arm's local rotation from its present pose towards the hand target, so the pose must
 * be set first; a missing arm or zero weight changes nothing.
 */
#include "runner/pose/ArmReach.h"

#include "engine/core/Transform.h"

using engine::Quaternion;
using engine::Vector3;

void reachArm(const engine::Animator& animator, engine::GameObject* arm, engine::AvatarIKGoal hand) {
    const float weight = engine::math::Clamp(animator.GetIKPositionWeight(hand), 0, 1);
    if (!arm || weight <= 0) return;
    engine::Transform& joint = arm->transform();
    const Vector3 toTarget = animator.GetIKPosition(hand) - joint.position();
    // A target on the joint itself has no direction, and normalising it would divide by zero.
    if (glm::length(toTarget) < 1e-4f) return;
    // The target direction in the parent's frame, which the joint's rotation is relative to.
    const Quaternion parent = joint.parent() ? joint.parent()->rotation() : Quaternion(1, 0, 0, 0);
    const Vector3 local = glm::normalize(glm::inverse(parent) * toTarget);
    const Quaternion pointing = glm::rotation(Vector3(0, -1, 0), local);
    // Weight 0.5 turns the arm halfway, 1 points it fully.
    joint.setLocalRotation(engine::math::Slerp(joint.localRotation(), pointing, weight));
}
