#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

// The pickup volume travelling with the runner: it shows pickups as they come near and removes
// passed ones (double coins stay where they lie).
class GoddCPUshow : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
