#pragma once

namespace app {

// Parses the command line and runs the game, in a window or headless.
int run(int argc, char** argv);

}  // namespace app
