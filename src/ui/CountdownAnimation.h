#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

// The countdown object's animation: each time the object is shown it plays 3, 2, 1 of its
// Delaystart one real second each (the run is frozen meanwhile), making each number pop.
class CountdownAnimation : public engine::Component {
public:
    float step = 1;        // real seconds per number
    float popScale = 1.4f;  // the number's size as it appears, relative to its rest size
    float popTime = 0.25f;  // real seconds it takes to settle

    void OnEnable() override;
    void Update() override;

private:
    engine::Coroutine count();
    void pop();
    float restSize_ = 0;
    float sincePop_ = 0;
};
