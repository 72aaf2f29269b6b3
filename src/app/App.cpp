#include "app/App.h"

#include <iostream>
#include <memory>

#include "app/Options.h"
#include "app/Session.h"
#include "engine/core/Log.h"
#include "platform/DesktopFrontend.h"
#include "platform/GlyphBaker.h"
#include "platform/HeadlessFrontend.h"
#include "scene/AudioScene.h"

namespace app {

int run(int argc, char** argv) {
    ParsedOptions parsed = parseOptions(argc, argv);
    if (!parsed.options) return parsed.exitStatus;
    Options options = std::move(*parsed.options);
    std::unique_ptr<platform::Frontend> frontend;
    // Listing the buttons needs the scene, not a window.
    if (!options.headless && !options.listButtons) {
        // The sounds take a while to write, and only a window plays them.
        scene::startWritingSoundClips();
        // The font's files and common glyphs are read and rasterised while the window opens.
        platform::GlyphBaker::startForProcess();
        platform::DesktopOptions desktop;
        desktop.fullscreen = options.fullscreen;
        desktop.width = options.windowWidth;
        desktop.height = options.windowHeight;
        // A screenshot of frame N shows the same frame on every machine, and a script's or a
        // recording's frames are the frames seen, however fast the window draws.
        if (options.screenshot || options.script || options.replay) desktop.fixedFrameTime = Session::kFrameTime;
        std::string error;
        frontend = platform::DesktopFrontend::create(desktop, error);
        if (!frontend) {
            if (options.screenshot) {
                std::cerr << "runner: no window for the screenshot (" << error << ")\n";
                return 2;
            }
            std::cerr << "runner: no window (" << error << "); the game runs headless\n";
            options.headless = true;
        }
    }
    if (!frontend) frontend = std::make_unique<platform::HeadlessFrontend>(Session::kFrameTime);
    Session session(std::move(options), *frontend);
    return session.run();
}

}  // namespace app
