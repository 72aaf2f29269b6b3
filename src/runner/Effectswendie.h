#pragma once
#include "engine/core/Component.h"

// A short-lived effect (a coin's burst): its object goes half a second after it appears.
class Effectswendie : public engine::Component {
public:
    void Awake() override;
};
