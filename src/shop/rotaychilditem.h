#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// A shop tile: while it is the one centred in the list, its picture spins.
class rotaychilditem : public engine::Component {
public:
    bool istrue = false;  // this tile is the candidate

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> child;  // the tile's picture, its child "item"
};
