#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"

// Keeps the chaser behind the runner: `distance` back along the track, across by `height1`,
// with damped height and sideways motion.
class folow : public engine::Component {
public:
    static inline float distance = 7;   // behind the runner
    static inline float height1 = 0;    // across the track from the runner
    static void ResetClassWide();
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    // Set by the scene.
    engine::Ref<engine::GameObject> target;  // the runner
    float height = 0;                        // above the runner

    float heightDamping = 2;
    float heightDamping1 = 2;
    float wantedHeight = 0, wantedHeight1 = 0;
    float currentHeight = 0, currentHeight1 = 0;

    void Awake() override;
    void Update() override;
};
