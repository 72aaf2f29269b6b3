#include "runner/folow.h"

#include "runner/FollowTarget.h"

void folow::ResetClassWide() {
    distance = 7;
    height1 = 0;
}

void folow::Awake() {
    // Far behind until a run starts, out of the menu's view.
    distance = 20;
    height1 = 0;
}

void folow::Update() {
    if (!target) return;
    followTarget(*this, target->transform().position(), distance);
}
