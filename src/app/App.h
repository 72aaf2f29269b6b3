#pragma once

namespace app {

// Reads the command line and runs the game, in a window or headless; the process's exit status.
int run(int argc, char** argv);

}  // namespace app
