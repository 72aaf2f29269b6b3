#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/Options.h"
#include "app/Session.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "platform/HeadlessFrontend.h"

namespace {

namespace fs = std::filesystem;

struct Played {
    std::string trace;
    std::string events;
};

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Five minutes of the automatic player on a fresh player's files, with the world drawn or not:
// a headless run leaves out what only a picture needs (poses of the upper body, the camera's
// moves, coins spinning or resting out of the frame while nothing happens to them).
Played play(std::uint64_t seed, bool drawn, const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = seed;
    options.frames = 300 * 60;
    options.dataDir = dir / "data";
    options.trace = dir / "trace.jsonl";
    options.events = dir / "events.jsonl";
    // As in a fresh process: nothing class-wide carried over from the run before.
    engine::resetRuntime();
    platform::HeadlessFrontend frontend(app::Session::kFrameTime);
    {
        app::Session session(options, frontend);
        EXPECT_FALSE(session.start().has_value());
        engine::World::current().setDrawsPictures(drawn);
        while (session.step()) {
        }
        EXPECT_EQ(session.end(), 0);
    }
    return {readAll(dir / "trace.jsonl"), readAll(dir / "events.jsonl")};
}

class DrawnWorld : public ::testing::TestWithParam<std::uint64_t> {};

// Whatever a run without pictures skips, the game it plays is the one a window shows: the same
// state every frame and the same events, through runs, crashes, pick-ups and flights.
TEST_P(DrawnWorld, PlaysTheSameGameAsAWorldNeverDrawn) {
    const fs::path dir = fs::temp_directory_path() / ("runner-drawn-" + std::to_string(::getpid()));
    const Played headless = play(GetParam(), false, dir / "headless");
    const Played drawn = play(GetParam(), true, dir / "drawn");
    fs::remove_all(dir);
    ASSERT_GT(headless.trace.size(), 1000000u) << "five minutes of frames were traced";
    ASSERT_FALSE(headless.events.empty());
    EXPECT_TRUE(drawn.trace == headless.trace) << "the frames' state differs";
    EXPECT_TRUE(drawn.events == headless.events) << "the events differ";
}

INSTANTIATE_TEST_SUITE_P(Seeds, DrawnWorld, ::testing::Values(1u, 7u, 42u));

}  // namespace
