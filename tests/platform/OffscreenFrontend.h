#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/DesktopFrontend.h"

namespace testing_support {

// One 640×360 window for the whole test binary, made on first use: with no display it draws
// offscreen through Mesa's EGL, under xvfb-run into the virtual display. Null when no GL
// context can be made at all; `why` then says what failed.
inline platform::DesktopFrontend* offscreenFrontend(std::string& why) {
    static std::string reason;
    static const std::unique_ptr<platform::DesktopFrontend> frontend = [] {
        if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::DesktopOptions options;
        options.width = 640;
        options.height = 360;
        options.vsync = false;
        options.audio = false;
        options.fixedFrameTime = 1.0 / 60.0;
        return platform::DesktopFrontend::create(options, reason);
    }();
    why = reason;
    return frontend.get();
}

}  // namespace testing_support
