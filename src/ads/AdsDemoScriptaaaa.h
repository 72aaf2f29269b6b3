#pragma once
#include "engine/core/Component.h"

// Writes what the network's shared rewarded video reports to the log, for scenes that carry it.
class AdsDemoScriptaaaa : public engine::Component {
public:
    void Start() override;
};
