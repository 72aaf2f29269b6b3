#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"

// The runner's hands: the right hand holds the magnet, both hands reach out in a short flight.
// Each frame it gives the character's animator the hand targets and their weights.
class IKanimation : public engine::Component {
public:
    static inline engine::Instance<IKanimation> IKMAGNET;  // the shown character's hands
    static inline float iklegth = 0;                   // right hand's weight
    static inline float iklegth1 = 0;                  // left hand's weight
    static void ResetClassWide();
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    // Set by the scene.
    engine::Ref<engine::Animator> animationPlayer;
    engine::Ref<engine::GameObject> positionmangnetl;  // where the magnet is held
    engine::Ref<engine::GameObject> positionRighHand, positionLeftHand;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void SetIKnamCham();
    void SetIKBay();
    void Deleteikbay();
};
