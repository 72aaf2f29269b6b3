#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/runtime/Runtime.h"

// Lines up standing trains of one, three or five cars on random lanes when its scene starts.
class Makeship : public engine::Component {
public:
    static inline engine::Instance<Makeship> makeshipinstan;
    static void ResetClassWide();
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    engine::Prefab ship;  // one car
    engine::Vector3 locationship{0, 0, 0};
    float datalocation = 0;  // z of the first train
    int randumlocation = 0;  // last length drawn
    int locationz = 0;       // last lane drawn

    void Awake() override;

private:
    engine::Coroutine layships();
};
