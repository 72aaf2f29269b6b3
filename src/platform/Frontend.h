#pragma once
#include <filesystem>

#include "engine/core/World.h"

namespace platform {

// What the game's loop drives, with a window or without:
//
//     while (frontend.pumpEvents(world)) {
//         world.step(frontend.frameTime());
//         frontend.render(world);
//         frontend.present();
//     }
//     // then flush the store and quit
class Frontend {
public:
    virtual ~Frontend() = default;

    // Takes the window's and the player's events since the last frame into the engine (screen
    // size, pointer, keys as gestures, focus as the application pause). False when the player
    // closed the window since the last call, or the game asked to quit.
    virtual bool pumpEvents(engine::World& world) = 0;
    // Real seconds the coming frame stands for.
    virtual double frameTime() = 0;
    // Draws the scene and the interface of `world` into the back buffer.
    virtual void render(engine::World& world) = 0;
    // Shows the frame and hands the frame's sounds to the mixer.
    virtual void present() = 0;
    // The frame just rendered (call before present) as a PNG; false with a log line when
    // there is no picture to take.
    virtual bool writeScreenshot(const std::filesystem::path& path) = 0;
};

}  // namespace platform
