#include "app/App.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace app {

int run(int, char**) {
    engine::World world;
    for (int i = 0; i < 60; ++i) world.step(1.0 / 60.0);
    std::printf("headless smoke run: %llu frames, %.2f s of engine time\n",
                static_cast<unsigned long long>(engine::Time::frameCount), engine::Time::time);
    return 0;
}

}  // namespace app
