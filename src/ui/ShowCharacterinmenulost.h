#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// A showcase of the character models under `allplayer`: whenever it comes on screen it shows
// only the one the player has chosen.
class ShowCharacterinmenulost : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Allplayer;  // gathered from `allplayer` at start
    engine::Ref<engine::GameObject> allplayer;               // set by the scene: parent of the models

    void Start() override;
    void OnEnable() override;
    void Getcharacter();
};
