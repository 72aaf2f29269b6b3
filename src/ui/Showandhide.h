#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// The switch between the main menu and the shop's 3D view: the shop's menu over a close, flat
// (orthographic) view of its stage with the world put away behind it, and back. Both are
// bound to buttons.
class Showandhide : public engine::Component {
public:
    static constexpr float kShopFarClip = 1.81f;  // only the stage just in front of the camera
    static constexpr float kMainFarClip = 100;

    // Set by the scene.
    engine::Ref<engine::GameObject> MEnubuy;   // the shop's menu and stage
    engine::Ref<engine::GameObject> thismenu;  // the main menu
    engine::Ref<engine::GameObject> map;       // the world around the start
    engine::Ref<engine::GameObject> cam;       // the camera in front of which the stage stands

    void backcameratobehigh();
    void gotothemain();
};
