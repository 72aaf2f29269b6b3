#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// Turns a character's arms towards the hand targets of its animator, as far as each hand's
// weight says, after the body pose is placed: the hand that holds the magnet, the arms held
// out in a short flight.
class CharacterHands : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> armL, armR;

    void LateUpdate() override;
};
