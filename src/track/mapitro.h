#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"

// The scenery around the start that the menu shows.
class mapitro : public engine::Component {
public:
    static inline engine::Instance<mapitro> instance;
    static void ResetClassWide();
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    engine::Ref<engine::GameObject> CSSidie;         // the crossing trains, gone when play starts
    engine::Ref<engine::GameObject> mapitroativer;  // the rest of the intro scenery

    void Awake() override;
    void Muvingship();
    void HidemapItro();
};
