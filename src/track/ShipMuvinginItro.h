#pragma once
#include "engine/core/Component.h"

// A train crossing the intro scenery, round and round.
class ShipMuvinginItro : public engine::Component {
public:
    float speed = 10;

    void Awake() override;
    void Update() override;
};
