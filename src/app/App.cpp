#include "app/App.h"

#include <iostream>

#include "app/HeadlessFrontend.h"
#include "app/Options.h"
#include "app/Session.h"

namespace app {

int run(int argc, char** argv) {
    ParsedOptions parsed = parseOptions(argc, argv);
    if (!parsed.options) return parsed.exitStatus;
    if (!parsed.options->headless) {
        std::cerr << "runner: this build has no desktop window yet; run with --headless\n";
        return 2;
    }
    HeadlessFrontend frontend;
    Session session(std::move(*parsed.options), frontend);
    return session.run();
}

}  // namespace app
