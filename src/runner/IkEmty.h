#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"

// The chaser's hands during a catch: each hand reaches for the grab point on the runner's
// current character with its own weight.
class IkEmty : public engine::Component {
public:
    static inline engine::Instance<IkEmty> IKMAGNET;
    static inline float iklegth = 0;   // left hand's weight
    static inline float iklegth1 = 0;  // right hand's weight
    static void ResetClassWide();
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    // Set by the scene: the chaser's animator and one grab point on each character model.
    engine::Ref<engine::Animator> animationPlayer;
    engine::Ref<engine::GameObject> positionmangnetl, positionmangnetlgirl, positionmangnetlgau;

    engine::Ref<engine::GameObject> maintaget;  // the grab point in use

    void Awake() override;
    void Update() override;

    void sEttaget();
};
