#include "runner/IKanimation.h"

#include "engine/core/Transform.h"
#include "track/Manageritem.h"

using engine::AvatarIKGoal;

void IKanimation::ResetClassWide() {
    IKMAGNET = nullptr;
    iklegth = 0;
    iklegth1 = 0;
}

void IKanimation::Awake() { IKMAGNET = this; }

// Every character model carries one; the one shown is the runner's.
void IKanimation::OnEnable() { IKMAGNET = this; }

void IKanimation::Update() {
    if (!animationPlayer) return;
    animationPlayer->SetIKPositionWeight(AvatarIKGoal::RightHand, iklegth);
    animationPlayer->SetIKPositionWeight(AvatarIKGoal::LeftHand, iklegth1);
    if (positionRighHand)
        animationPlayer->SetIKPosition(AvatarIKGoal::RightHand, positionRighHand->transform().position());
    if (positionLeftHand)
        animationPlayer->SetIKPosition(AvatarIKGoal::LeftHand, positionLeftHand->transform().position());
}

// From the first magnet on, the right hand's target is the magnet's grip.
void IKanimation::SetIKnamCham() { positionRighHand = positionmangnetl; }

void IKanimation::SetIKBay() {}

void IKanimation::Deleteikbay() {
    if (!Manageritem::hutcoin) iklegth = 0;
    iklegth1 = 0;
}
