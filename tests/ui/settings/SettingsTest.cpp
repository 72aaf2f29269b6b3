/*
 * Opens the settings panel from the main menu and from a paused run by clicking named operations,
 * then checks the stored "setting" value, the music source, the caption and which panels are
 * visible. The fixture records the object name of a source when the play listener reports it, so a
 * test can clear the list and later read what has sounded since. The store, the static flags of
 * Playermuving and inthepanelpause and the time scale are shared state, so the steps have an
 * order: menu, run, pause, settings. The last suite also measures the settings card's layout on
 * two screen shapes.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "audio/Soundmanager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"
#include "ui/FlowFixture.h"
#include "ui/inthepanelpause.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

class SettingsTest : public FlowFixture {
protected:
    SettingsTest() {
        engine::AudioSource::setPlayListener([this](const engine::AudioSource& s) { played.push_back(s.gameObject().name); });
    }
    // The listener captures this fixture, so it is removed here. This body runs before `played` is
    // destroyed, so a sound started later cannot reach a dead vector.
    ~SettingsTest() override { engine::AudioSource::setPlayListener({}); }

    engine::EventSystem::ClickResult press(const char* operation) { return engine::EventSystem::get().click(operation); }
    engine::AudioSource& music() { return *Soundmanager::soundmanager->backgrod->GetComponent<engine::AudioSource>(); }
    inthepanelpause& pause() { return *inthepanelpause::pauses; }
    // A run paused from its button.
    void paused() {
        // The steps depend on one another: the run needs the menu, and the pause is pressed once
        // the run has passed speed 10. A framesUntil result above 0 is taken to mean that the
        // condition was met.
        toMenu();
        startRun();
        ASSERT_GT(framesUntil([] { return Playermuving::speedmuving > 10; }), 0);
        ASSERT_EQ(press("pause"), engine::EventSystem::ClickResult::Pressed);
        ASSERT_TRUE(shown(pause().panelpause));
    }

    // Names in the order the sounds started. Sounds from the menu and from clicks stay in it until
    // a test clears it.
    std::vector<std::string> played;
};

// `setting` is the value put in the store, and `mark` says whether notshowsound is visible: 0
// gives the mark and "Sound OFF", 1 gives no mark and "Sound On".
struct CaptionCase {
    const char* name;
    int setting;
    bool mark;
    const char* caption;
};

class SettingsCaption : public SettingsTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(SettingsCaption, OpeningFromTheMenuShowsTheSwitchAsStored) {
    const CaptionCase c = GetParam();
    toMenu();
    // Written after the menu is up and before the click, so the caption can match only if opening
    // the panel reads the store again.
    engine::Store().SetInt("setting", c.setting);
    ASSERT_EQ(press("cliconthesetting"), engine::EventSystem::ClickResult::Pressed);
    EXPECT_TRUE(shown(ui().showsetting));
    EXPECT_EQ(shown(ui().notshowsound), c.mark);
    EXPECT_EQ(ui().showsown->text, c.caption);
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, SettingsCaption,
                         ::testing::Values(CaptionCase{"SoundOff", 0, true, "Sound OFF"},
                                           CaptionCase{"SoundOn", 1, false, "Sound On"}),
                         support::CaseNamed{});

TEST_F(SettingsTest, TheSwitchWritesTheStoreAndSilencesEverySound) {
    toMenu();
    // The music has to be playing first, otherwise finding it stopped after the switch would prove
    // nothing.
    ASSERT_TRUE(music().isPlaying());
    press("cliconthesetting");
    ASSERT_EQ(press("changesound"), engine::EventSystem::ClickResult::Pressed);
    // The default of -1 tells a missing entry apart from a stored 0.
    EXPECT_EQ(engine::Store().GetInt("setting", -1), 0);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_TRUE(shown(ui().notshowsound));
    EXPECT_EQ(ui().showsown->text, "Sound OFF");
    played.clear();
    // The close button's click, then a run with its siren: nothing sounds.
    press("closeonthesetting");
    startRun();
    frames(30);
    EXPECT_TRUE(played.empty());

    // And back on: the store, the music and the effects.
    Playermuving::isplay = false;
    // Called directly, past the buttons, after the run flag is cleared by hand; the switch itself
    // is still pressed through its button.
    ui().cliconthesetting();
    press("changesound");
    EXPECT_EQ(engine::Store().GetInt("setting", -1), 1);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(ui().showsown->text, "Sound On");
    played.clear();
    Soundmanager::soundmanager->PlayPoliceSound();
    // Comparing the whole list also shows that nothing else sounded since the clear.
    EXPECT_EQ(played, std::vector<std::string>{"police"});
}

TEST_F(SettingsTest, ClosingFromTheMenuLeavesTheMenu) {
    toMenu();
    press("cliconthesetting");
    ASSERT_EQ(press("closeonthesetting"), engine::EventSystem::ClickResult::Pressed);
    EXPECT_FALSE(shown(ui().showsetting));
    EXPECT_TRUE(shown(ui().panelmain));
    EXPECT_TRUE(shown(ui().btnplay));
    // ispause tells the two ways into the settings apart: it stays false when they are opened from
    // the menu and is true while they are open from the pause panel.
    EXPECT_FALSE(inthepanelpause::ispause);
}

TEST_F(SettingsTest, FromThePausePanelTheSettingsShowOverTheRunAndClosingReturnsToThePause) {
    paused();
    ASSERT_EQ(press("OnenMenuSetting"), engine::EventSystem::ClickResult::Pressed);
    EXPECT_TRUE(inthepanelpause::ispause);
    EXPECT_TRUE(shown(ui().showsetting));
    // No main menu behind them, and none of its buttons within reach.
    EXPECT_FALSE(shown(ui().panelmain));
    EXPECT_FALSE(shown(ui().btnplay));
    // Hidden, not just unpressed: the click is refused because the button is not on show.
    EXPECT_EQ(press("cliconthesetting"), engine::EventSystem::ClickResult::Hidden);
    EXPECT_EQ(press("play"), engine::EventSystem::ClickResult::Hidden);
    EXPECT_EQ(press("showGdprAsk"), engine::EventSystem::ClickResult::Hidden);

    ASSERT_EQ(press("closeonthesetting"), engine::EventSystem::ClickResult::Pressed);
    EXPECT_FALSE(inthepanelpause::ispause);
    EXPECT_FALSE(shown(ui().showsetting));
    EXPECT_FALSE(shown(ui().panelmain));
    EXPECT_TRUE(shown(pause().panelpause));
    // Closing the settings does not resume the run. Time stands at 0 while isplay is still true,
    // so the run is held by the pause and not ended.
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(Playermuving::isplay);
}

struct Shape {
    const char* name;
    int width, height;
};

class SettingsOverThePause : public SettingsTest, public ::testing::WithParamInterface<Shape> {
protected:
    // The largest empty space between the shown rows of the settings card, from its top to its
    // bottom edge, in pixels.
    float widestGap() {
        engine::GameObject* box = ui().showsetting->FindChild("Card");
        const engine::Rect card = box->GetComponent<engine::UIRect>()->screenRect();
        std::vector<engine::Rect> rows;
        // Inactive children are left out, so the space one of them leaves empty counts as a gap.
        // "Face" is not treated as a row.
        for (engine::Transform* child : box->transform().children())
            if (child->gameObject().activeSelf() && child->gameObject().name != "Face")
                rows.push_back(child->gameObject().GetComponent<engine::UIRect>()->screenRect());
        // Sorted from the top down, as y grows upwards here. With a card from 0 to 100 and rows
        // spanning 70 to 90 and 10 to 40, the gaps are 10, 30 and 10, and the result is 30.
        // Overlapping rows give a negative gap, which the maximum drops.
        std::sort(rows.begin(), rows.end(), [](const engine::Rect& a, const engine::Rect& b) { return a.y > b.y; });
        float widest = 0, above = card.y + card.height;
        for (const engine::Rect& row : rows) {
            widest = std::max(widest, above - (row.y + row.height));
            above = row.y;
        }
        return std::max(widest, above - card.y);
    }
};

// Opened from the pause panel, the settings show alone over the paused run: nothing of the main
// menu, not the pause's own card around them, and no hole where the privacy entry, out of reach
// in a run, would stand.
TEST_P(SettingsOverThePause, OnlyTheSettingsCardShowsAndItHasNoGap) {
    // The size is set before the menu comes up, so both gap measurements are made on the same
    // screen.
    engine::Screen::width = GetParam().width;
    engine::Screen::height = GetParam().height;
    toMenu();
    press("cliconthesetting");
    frames(1);
    // The reference for the later check: the gap seen from the pause may exceed this one by half a
    // pixel at most.
    const float fromTheMenu = widestGap();
    press("closeonthesetting");
    startRun();
    ASSERT_GT(framesUntil([] { return Playermuving::speedmuving > 10; }), 0);
    ASSERT_EQ(press("pause"), engine::EventSystem::ClickResult::Pressed);
    ASSERT_EQ(press("OnenMenuSetting"), engine::EventSystem::ClickResult::Pressed);
    frames(1);

    for (const auto* chip : {&ui().showcoin, &ui().showkey, &ui().showvan}) EXPECT_FALSE(shown(*chip));
    EXPECT_FALSE(shown(ui().panelmain));
    // The pointer is kept while the settings are open and used again after they close, so the card
    // must be the same object throughout, hidden and not rebuilt.
    engine::GameObject* pauseCard = pause().panelpause->FindChild("Card");
    EXPECT_FALSE(shown(engine::Ref<engine::GameObject>(pauseCard)));
    EXPECT_LE(widestGap(), fromTheMenu + 0.5f);

    // Closed, the pause card is back as it was.
    press("closeonthesetting");
    frames(1);
    EXPECT_TRUE(shown(engine::Ref<engine::GameObject>(pauseCard)));
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsOverThePause,
                         ::testing::Values(Shape{"Landscape", 1280, 720}, Shape{"Portrait", 720, 1280}),
                         support::CaseNamed{});

}  // namespace
