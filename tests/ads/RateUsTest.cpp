/*
 * Checks when the rating prompt appears and where it leads. Most of the work goes through
 * resultsScreen, which plays one results screen and reports whether the prompt came up, so a list
 * of its answers shows the rhythm across a session.
 */
#include <string>
#include <vector>

#include "ads/PromotionGame.h"
#include "ads/RateUs.h"
#include "ads/youMyLike2.h"
#include "engine/ui/EventSystem.h"

namespace {

class RatePrompt : public PromotionGame {
protected:
    RateUs& rate() { return *RateUs::Instance; }
    bool promptShown() const { return RateUs::Instance->CanvasToHide->activeInHierarchy(); }
    // One more results screen; its banner, if any, closed again.
    bool resultsScreen() {
        ui().panellost->SetActive(true);
        // Read before anything is closed, since CloseRate hides the prompt again. Banner and
        // prompt are both cleared so that the next screen starts fresh.
        const bool asked = promptShown();
        for (const char* name : {"BNR1", "BNR2", "BNR3"})
            for (const auto& o : world->objects())
                if (o && o->name == name)
                    if (auto* banner = o->GetComponent<youMyLike2>(); banner && banner->isShown()) banner->closeBNR();
        rate().CloseRate();
        ui().panellost->SetActive(false);
        return asked;
    }
};

TEST_F(RatePrompt, OpensTheGamesOwnStorePageAndStaysUntilClosed) {
    loadShort();
    rate().ShowCanvas();
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(engine::EventSystem::get().click("GoToRate"), engine::EventSystem::ClickResult::Pressed);
    // The address is built from the application identifier in the fixture's settings.
    EXPECT_EQ(opened(), std::vector<std::string>{"market://details?id=com.example.runner"});
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(engine::EventSystem::get().click("CloseRate"), engine::EventSystem::ClickResult::Pressed);
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(opened().size(), 1u);
}

TEST_F(RatePrompt, AsksOnceASessionFromTheThirdResultsScreenThatNoBannerCovers) {
    loadShort();
    settleWeb();  // no promotion files: no banners
    EXPECT_FALSE(promptShown());
    // The braces guarantee that the calls run from left to right, so the entries stand for screens
    // 1 to 4.
    const std::vector<bool> noBanners = {resultsScreen(), resultsScreen(), resultsScreen(), resultsScreen()};
    EXPECT_EQ(noBanners, (std::vector<bool>{false, false, true, false}));

    // Home makes the scene again; the session goes on and does not ask again.
    freshGameKeepingTheSession();
    loadShort();
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(resultsScreen());
}

TEST_F(RatePrompt, WaitsForAResultsScreenWithoutABanner) {
    serveAllBanners();
    loadShort();
    settleWeb();
    // The first and third results screens show a banner.
    const std::vector<bool> asked = {resultsScreen(), resultsScreen(), resultsScreen(), resultsScreen()};
    // Screen 2 has no banner but comes too early, and screen 3 is covered by one, so screen 4 is
    // the first to meet both conditions.
    EXPECT_EQ(asked, (std::vector<bool>{false, false, false, true}));
}

}  // namespace
