#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

// A spray of paint by the track that shows while the painter (the object named "pain") passes.
class paintcans : public engine::Component {
public:
    engine::Ref<engine::GameObject> PHUN;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void spray(const engine::Collider& other, bool on);
};
