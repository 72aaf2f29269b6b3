#pragma once
#include <cstdlib>
#include <string>

#include "platform/DesktopFrontend.h"

namespace testing_support {

// One 640×360 window for the whole test binary, made on first use: with no display it draws
// offscreen through Mesa's EGL, under xvfb-run into the virtual display. Null when no GL
// context can be made at all; `why` then says what failed. It is never torn down: Mesa leaks
// inside its driver when a GL context is destroyed, which the leak checker would report.
inline platform::DesktopFrontend* offscreenFrontend(std::string& why) {
    static std::string reason;
    static platform::DesktopFrontend* const frontend = [] {
        if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::DesktopOptions options;
        options.width = 640;
        options.height = 360;
        options.vsync = false;
        options.audio = false;
        options.fixedFrameTime = 1.0 / 60.0;
        return platform::DesktopFrontend::create(options, reason).release();
    }();
    why = reason;
    return frontend;
}

}  // namespace testing_support
