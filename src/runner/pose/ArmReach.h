#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

// Turns an arm (hanging along its local -y) towards the animator's target for that hand, as far
// as the hand's weight says. Runners holding a magnet or flying, and the officer grabbing.
void reachArm(const engine::Animator& animator, engine::GameObject* arm, engine::AvatarIKGoal hand);
