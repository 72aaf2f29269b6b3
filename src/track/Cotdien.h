#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// A blinking lamp by the track: off and on for half a second each, off first.
class Cotdien : public engine::Component {
public:
    engine::Ref<engine::GameObject> Child;  // the lamp, "cd"
    float time = 0;
    bool onoff = false;

    void Awake() override;
    void Update() override;
};
