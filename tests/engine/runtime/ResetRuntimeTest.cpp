#include <gtest/gtest.h>

#include "engine/ads/Network.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "runner/Playermuving.h"
#include "support/GameFixture.h"
#include "ui/UImanager.h"

namespace {

// What one session leaves behind in the process must not reach the next: the single instances
// still point at the old scene's objects until they are cleared, and the advert network keeps
// its record of calls.
class ResetRuntime : public GameFixture {};

TEST_F(ResetRuntime, LeavesNothingOfAPlayedSessionForTheNext) {
    loadMainScene();
    frames(30);
    ASSERT_TRUE(Playermuving::player);
    ASSERT_TRUE(UImanager::uimanager);
    Playermuving::speedmuving = 40;
    Playermuving::isplay = true;
    ASSERT_GT(engine::ads::Network::calls().size(), 0u);

    engine::resetRuntime();

    EXPECT_FALSE(Playermuving::player) << "the old runner is still alive, but no longer the game's";
    EXPECT_FALSE(UImanager::uimanager);
    EXPECT_EQ(Playermuving::speedmuving, 15);
    EXPECT_FALSE(Playermuving::isplay);
    EXPECT_TRUE(engine::ads::Network::calls().empty());
    EXPECT_EQ(engine::Time::frameCount, 0u);
}

}  // namespace
