#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// The scenery around the start that the menu shows.
class mapitro : public engine::Component {
public:
    static inline engine::Ref<mapitro> instance;
    static void ResetClassWide();

    engine::Ref<engine::GameObject> CSSidie;         // the crossing trains, gone when play starts
    engine::Ref<engine::GameObject> mapitroativer;  // the rest of the intro scenery

    void Awake() override;
    void Muvingship();
    void HidemapItro();
};
