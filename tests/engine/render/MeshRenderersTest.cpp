#include "engine/render/MeshRenderers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/InputDriver.h"
#include "engine/render/MeshRenderer.h"
#include "ui/FlowFixture.h"

namespace {

// Every shown mesh renderer of the scene, found the long way: each object in the world's order,
// each of its components in the order they were added.
std::vector<engine::MeshRenderer*> shownInTheScene(const engine::World& world) {
    std::vector<engine::MeshRenderer*> shown;
    for (const auto& object : world.objects()) {
        if (!object || !object->activeInHierarchy()) continue;
        for (const auto& component : object->components())
            if (auto* mr = dynamic_cast<engine::MeshRenderer*>(component.get()); mr && mr->enabled() && !mr->isDestroyed())
                shown.push_back(mr);
    }
    return shown;
}

using MeshRenderersInTheGame = FlowFixture;

// A minute of the automatic player's runs: coins taken, obstacles laid and dropped, a run lost,
// the revive window and the results, a new run. Through all of it the list the renderer draws holds exactly the
// shapes shown, in scene order.
TEST_F(MeshRenderersInTheGame, ListExactlyTheShownShapesInSceneOrderThroughoutPlay) {
    engine::Store().SetInt("hd", 1);
    toMenu();
    ASSERT_EQ(engine::MeshRenderers::of(*world).shown(), shownInTheScene(*world)) << "in the menu";
    app::AutoPlayer player(7);
    app::InputDriver driver;
    std::uint64_t runsSeen = 0;
    for (std::uint64_t frame = 1; frame <= 60 * 60; ++frame) {
        std::vector<app::InputCommand> commands;
        player.think(frame, commands);
        for (const app::InputCommand& command : commands) driver.apply(command, *world);
        frames(1);
        player.observe(frame);
        // The player dodges well: end its first run half way, so the results and a new run come.
        if (frame == 30 * 60 && Playermuving::isplay) crash(UImanager::coinmuving, UImanager::coin);
        if (frame % 5 != 0) continue;
        const auto& listed = engine::MeshRenderers::of(*world).shown();
        const auto expected = shownInTheScene(*world);
        ASSERT_EQ(listed.size(), expected.size()) << "frame " << frame;
        ASSERT_EQ(listed, expected) << "frame " << frame;
        runsSeen = player.runs().size();
    }
    EXPECT_GE(runsSeen, 2u) << "the minute should have seen a crash and another run";
}

}  // namespace
