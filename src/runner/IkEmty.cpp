/*
 * Passes the two hand weights to the chaser's animator each frame and, once a grab point is
 * chosen, gives both hands that one position. The weights are static, so they can be set without
 * an instance.
 */
#include "runner/IkEmty.h"

#include "engine/core/Transform.h"
#include "save/managerdata.h"

using engine::AvatarIKGoal;

void IkEmty::ResetClassWide() {
    IKMAGNET = nullptr;
    iklegth = 0;
    iklegth1 = 0;
}

void IkEmty::Awake() {
    IKMAGNET = this;
    sEttaget();
}

void IkEmty::sEttaget() {
    // Without a manager, or with a name not listed below, the grab point chosen earlier stays in
    // use.
    if (!managerdata::manager) return;
    const std::string character = managerdata::manager->Getnowcharacter();
    if (character == "nvchinh") {
        maintaget = positionmangnetl;
    } else if (character == "nvgirl") {
        maintaget = positionmangnetlgirl;
    } else if (character == "nvgau") {
        maintaget = positionmangnetlgau;
    }
}

void IkEmty::Update() {
    if (!animationPlayer) return;
    animationPlayer->SetIKPositionWeight(AvatarIKGoal::LeftHand, iklegth);
    animationPlayer->SetIKPositionWeight(AvatarIKGoal::RightHand, iklegth1);
    if (!maintaget) return;
    const engine::Vector3 grab = maintaget->transform().position();
    animationPlayer->SetIKPosition(AvatarIKGoal::LeftHand, grab);
    animationPlayer->SetIKPosition(AvatarIKGoal::RightHand, grab);
}
