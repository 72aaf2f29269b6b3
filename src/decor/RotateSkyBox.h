#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

// Turns the sky with the game's clock: its "_Rotation" is the game time in seconds times `speed`
// (degrees), so the sky stands still while the game is paused.
class RotateSkyBox : public engine::Component {
public:
    std::shared_ptr<engine::Material> myMatSky;
    float speed = 1;

    void Update() override;
};
