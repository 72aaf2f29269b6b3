#pragma once
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

// Clears the pointer's one-frame flags once the frame has been drawn.
class InputFrame final : public WorldSystem {
public:
    void endFrame() override { Input::endFrame(); }
};

}  // namespace engine
