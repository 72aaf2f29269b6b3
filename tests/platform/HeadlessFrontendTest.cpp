/*
 * Runs the headless frontend through a short game loop with quarter-second frames, checking the
 * frame time, a one-second sound played to its end, the stop on quit and the refused screenshot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/HeadlessFrontend.h"

namespace {

TEST(HeadlessFrontend, StepsAFixedTimePlaysSoundsOutSilentlyAndStopsWhenTheGameQuits) {
    engine::World world;
    platform::HeadlessFrontend frontend(0.25);
    auto clip = std::make_shared<engine::AudioClip>("silence", 44100, std::vector<float>(44100, 0.0f));  // one second
    auto* source = engine::GameObject::Create("sound")->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->Play();

    int frames = 0;
    while (frontend.pumpEvents(world)) {
        EXPECT_EQ(frontend.frameTime(), 0.25);
        world.step(frontend.frameTime());
        frontend.render(world);
        frontend.present();
        // Three frames make 0.75 of the clip's one second, so it is still playing; the fourth
        // reaches the end.
        if (++frames == 3) {
            EXPECT_TRUE(source->isPlaying());
            EXPECT_NEAR(source->time(), 0.75, 1e-9);
        }
        // The quit is noticed by the next pumpEvents, so the loop body runs four times.
        if (frames == 4) world.requestQuit();
    }
    EXPECT_EQ(frames, 4);
    EXPECT_FALSE(source->isPlaying()) << "the second ran out";
    // The refused screenshot logs a message, which is kept off the test output; the switch is
    // static, hence turned back on.
    engine::Log::setEchoToStderr(false);
    EXPECT_FALSE(frontend.writeScreenshot("unused.png"));
    engine::Log::setEchoToStderr(true);
    EXPECT_TRUE(engine::Log::contains("headless run draws nothing"));
}

}  // namespace
