#pragma once
#include "engine/core/Component.h"

// The flash of a collected coin: it rings once (with the sound switch on) and is gone in 0.3 s.
class effectcoin : public engine::Component {
public:
    void Awake() override;
};
