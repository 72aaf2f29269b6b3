#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// A pickup on the track once the visibility volume has reached it: it turns, and it goes away
// when the run stops.
class Intheitem final : public engine::Component {
public:
    engine::Ref<engine::GameObject> con;  // the turning model, "conitem"

    void Awake() override;
    void Update() override;
};
