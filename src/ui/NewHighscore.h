#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"

// The stage of the new-high-score screen: it glides along its own -z towards `getnewPosition`
// at one unit per second and stops within one unit of it.
class NewHighscore : public engine::Component {
public:
    engine::Ref<engine::GameObject> getnewPosition;

    static inline engine::Instance<NewHighscore> newhigh;
    static void ResetClassWide();
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    void Start() override;
    void Update() override;
    // Steps the stage back a little when the player taps the screen away.
    void backtotranform();
};
