#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// A title whose letters fly up into place one after another, hold, and slide away.
class openitrotxt : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> text;  // the letters, filled at start
    engine::Ref<engine::GameObject> load;                // set by the scene: its children are the letters
    engine::Ref<engine::Animator> amin;                  // this title's animator, parameter "exir"
    int x = 0;                                           // letters started so far

    void Start() override;
    void startopen();
    void off();

    engine::Coroutine Effcts();
    engine::Coroutine Effctsitem(engine::Ref<engine::GameObject> oject);
    engine::Coroutine Effctsback(engine::Ref<engine::GameObject> oject);
};
