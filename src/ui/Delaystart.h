#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "engine/runtime/Runtime.h"

// The 3-2-1 countdown after a pause. Its animation calls showdelaytext() once per number; the
// third call gives the run its time scale back and hides the countdown.
class Delaystart : public engine::Component {
public:
    // The number still to show; 3 whenever no countdown is running.
    static inline int delaysecons = 3;
    static void ResetClassWide() { delaysecons = 3; }
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    engine::Ref<engine::Text> delaysecon;  // set by the scene: the number shown

    void Start() override;
    void showdelaytext();
    void Getvalue();
};
