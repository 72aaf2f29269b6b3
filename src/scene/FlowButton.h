#pragma once
#include "audio/Soundmanager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"
#include "ui/UImanager.h"

namespace scene {

// Every game-flow button clicks, then calls the operation it is named after.
using Operation = void (UImanager::*)();
inline engine::Button* bind(engine::GameObject* go, const engine::Ref<UImanager>& ui, const char* operation,
                            Operation action) {
    auto* button = go->AddComponent<engine::Button>();
    button->operation = operation;
    button->onClick = [ui, action] {
        if (Soundmanager::soundmanager) Soundmanager::soundmanager->OpenSoundClic();
        if (UImanager* flow = ui.get()) (flow->*action)();
    };
    return button;
}

}  // namespace scene
