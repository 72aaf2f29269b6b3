#include <memory>

#include "app/App.h"
#include "app/Options.h"
#include "app/Session.h"
#include "platform/HeadlessFrontend.h"

namespace app {

// The browser build's start: under node the headless game, exactly as on the desktop.
int run(int argc, char** argv) {
    ParsedOptions parsed = parseOptions(argc, argv);
    if (!parsed.options) return parsed.exitStatus;
    Options options = std::move(*parsed.options);
    options.headless = true;
    platform::HeadlessFrontend frontend(Session::kFrameTime);
    Session session(std::move(options), frontend);
    return session.run();
}

}  // namespace app
