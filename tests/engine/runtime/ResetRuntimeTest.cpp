#include <gtest/gtest.h>

#include "ads/RateUs.h"
#include "decor/autoscale.h"
#include "engine/ads/Network.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "runner/Playermuving.h"
#include "shop/Canvatbuyshop.h"
#include "support/GameFixture.h"
#include "ui/Delaystart.h"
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
    // What a few runs leave in the flow, the rate prompt, the countdown and the shop.
    UImanager::coinmuving = 900;
    UImanager::coinforuplv = 10000;
    RateUs::finishedRuns = 4;
    RateUs::askedThisSession = true;
    Delaystart::delaysecons = 1;
    autoscale::playcoin = true;
    Canvatbuyshop::openshopcharacter = false;
    ASSERT_GT(engine::ads::Network::calls().size(), 0u);

    engine::resetRuntime();

    EXPECT_FALSE(Playermuving::player) << "the old runner is still alive, but no longer the game's";
    EXPECT_FALSE(UImanager::uimanager);
    EXPECT_EQ(Playermuving::speedmuving, 15);
    EXPECT_FALSE(Playermuving::isplay);
    EXPECT_EQ(UImanager::coinmuving, 0);
    EXPECT_EQ(UImanager::coinforuplv, 5000);
    EXPECT_EQ(RateUs::finishedRuns, 0) << "the next session would never ask for a rating";
    EXPECT_FALSE(RateUs::askedThisSession);
    EXPECT_EQ(Delaystart::delaysecons, 3);
    EXPECT_FALSE(autoscale::playcoin);
    EXPECT_TRUE(Canvatbuyshop::openshopcharacter);
    EXPECT_TRUE(engine::ads::Network::calls().empty());
    EXPECT_EQ(engine::Time::frameCount, 0u);
}

}  // namespace
