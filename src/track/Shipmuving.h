#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// The moving train of the obstacle groups: its visible child rolls towards a runner that comes
// near at speed, at most 45 units, and is back at its place once the runner has gone by.
class Shipmuving : public engine::Component {
public:
    engine::Ref<engine::GameObject> con;  // the rolling train, "tauchetdi"

    void Awake() override;
    void Update() override;
};
