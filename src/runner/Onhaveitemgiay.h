#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

// The sneaker bounce: whatever the sneakers touch during a run (but coins and the runner's own
// parts) throws the runner up a little under the sneakers' light gravity.
class Onhaveitemgiay : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
