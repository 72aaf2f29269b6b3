/*
 * Reaches with both arms in LateUpdate, so poses set in Update are already there to blend from.
 */
#include "runner/pose/CharacterHands.h"

#include "runner/pose/ArmReach.h"

void CharacterHands::LateUpdate() {
    if (!animator || !animator->enabled()) return;
    reachArm(*animator, armL.get(), engine::AvatarIKGoal::LeftHand);
    reachArm(*animator, armR.get(), engine::AvatarIKGoal::RightHand);
}
