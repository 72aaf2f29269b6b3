/*
 * Turns each arm joint towards its hand's target, in proportion to the target's weight. It works
 * in LateUpdate, so positions and weights given to the animator during the same frame's Update
 * already count.
 */
#include "runner/CharacterHands.h"

#include "engine/core/Transform.h"

using engine::Quaternion;
using engine::Vector3;

void CharacterHands::LateUpdate() {
    if (!animator || !animator->enabled()) return;
    reach(armL, engine::AvatarIKGoal::LeftHand);
    reach(armR, engine::AvatarIKGoal::RightHand);
}

void CharacterHands::reach(const engine::Ref<engine::GameObject>& arm, engine::AvatarIKGoal hand) {
    const float weight = engine::math::Clamp(animator->GetIKPositionWeight(hand), 0, 1);
    if (!arm || weight <= 0) return;
    engine::Transform& joint = arm->transform();
    const Vector3 toTarget = animator->GetIKPosition(hand) - joint.position();
    // A target at the joint itself gives no direction, and normalizing a zero vector would put NaN
    // into the rotation.
    if (glm::length(toTarget) < 1e-4f) return;
    // The arm hangs along its local -y; that axis turns towards the target, in the parent's frame.
    const Quaternion parent = joint.parent() ? joint.parent()->rotation() : Quaternion(1, 0, 0, 0);
    const Vector3 local = glm::normalize(glm::inverse(parent) * toTarget);
    const Quaternion pointing = glm::rotation(Vector3(0, -1, 0), local);
    joint.setLocalRotation(engine::math::Slerp(joint.localRotation(), pointing, weight));
}
