#pragma once
#include <vector>

#include "app/InputCommand.h"

namespace app {

// What shows the game to the player and hears from them: a desktop window, or nothing at all.
// The session runs the game in fixed frames of 1/60 s and asks the frontend around each one.
class Frontend {
public:
    virtual ~Frontend() = default;

    // Waits until the next frame is due (a window keeps to the wall clock; headless never waits)
    // and collects the player's input since the last frame. False once the player closed the window.
    virtual bool beginFrame(std::vector<InputCommand>& input) = 0;
    // The frame has run: draw it and let its sounds play on for one frame.
    virtual void endFrame() = 0;
};

}  // namespace app
