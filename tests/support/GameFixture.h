/*
 * Builds and tears down one complete game for each test. The constructor clears the process-wide
 * state, then installs a store, and only then builds the world and registers the scene, so both
 * find the store in place. The destructor runs the other way round. In between, tests advance the
 * world through the frame helpers, which pass on to the shared stepping functions.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "support/Stepping.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "scene/MainScene.h"

// A fresh game as a player's first launch sees it: a new store file in a temporary data
// directory, first values for every class-wide field, the headless frame time.
class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        // The process id keeps test processes that run side by side apart, and the counter does
        // the same for fixtures within one process.
        dataDir = std::filesystem::temp_directory_path() /
                  ("railrunner-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        // A process id can come round again, and a directory left under the same name would bring
        // old saves into the test.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::resetRuntime();
        engine::Random::seed(1);
        engine::Log::setEchoToStderr(false);
        openStore();
        world = std::make_unique<engine::World>();
        scene::registerMainScene(*world);
    }
    ~GameFixture() override {
        // The world goes first, while its store is still installed. An unopened store then takes
        // the open one's place before the directory is deleted.
        world.reset();
        engine::InstallStore(std::make_unique<engine::SettingsStore>());
        engine::Log::setEchoToStderr(true);
        std::filesystem::remove_all(dataDir);
    }

    std::filesystem::path storePath() const { return dataDir / "store.sqlite"; }
    // A test can call this again to read the same file back through a new store, as a restart
    // would.
    void openStore() {
        auto store = std::make_unique<engine::SettingsStore>();
        store->open(storePath());
        engine::InstallStore(std::move(store));
    }
    // The whole "mainlv" scene, as the game loads it.
    void loadMainScene() { world->loadSceneNow("mainlv"); }

    void frames(int n, double dt = 1.0 / 60.0) { support::stepFrames(*world, n, dt); }
    template <class Pred>
    int framesUntil(Pred pred, int limit = 10000, double dt = 1.0 / 60.0) {
        return support::stepUntil(*world, pred, limit, dt);
    }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::World> world;

private:
    static int& counter() {
        static int c = 0;
        return c;
    }
};
