#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

// The small volume at the runner that puts away the track's hint markers as the runner reaches them.
class HidecoinEffct : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
