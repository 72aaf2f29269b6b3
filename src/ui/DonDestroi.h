#pragma once
#include "engine/core/Component.h"

// Keeps its object, and the whole tree it belongs to, when the scene is loaded again.
class DonDestroi : public engine::Component {
public:
    void Awake() override;
};
