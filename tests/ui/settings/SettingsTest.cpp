#include <string>
#include <vector>

#include "audio/Soundmanager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/EventSystem.h"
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
    ~SettingsTest() override { engine::AudioSource::setPlayListener({}); }

    engine::EventSystem::ClickResult press(const char* operation) { return engine::EventSystem::get().click(operation); }
    engine::AudioSource& music() { return *Soundmanager::soundmanager->backgrod->GetComponent<engine::AudioSource>(); }
    inthepanelpause& pause() { return *inthepanelpause::pauses; }
    // A run paused from its button.
    void paused() {
        toMenu();
        startRun();
        ASSERT_GT(framesUntil([] { return Playermuving::speedmuving > 10; }), 0);
        ASSERT_EQ(press("pause"), engine::EventSystem::ClickResult::Pressed);
        ASSERT_TRUE(shown(pause().panelpause));
    }

    std::vector<std::string> played;
};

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
    ASSERT_TRUE(music().isPlaying());
    press("cliconthesetting");
    ASSERT_EQ(press("changesound"), engine::EventSystem::ClickResult::Pressed);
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
    ui().cliconthesetting();
    press("changesound");
    EXPECT_EQ(engine::Store().GetInt("setting", -1), 1);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(ui().showsown->text, "Sound On");
    played.clear();
    Soundmanager::soundmanager->PlayPoliceSound();
    EXPECT_EQ(played, std::vector<std::string>{"police"});
}

TEST_F(SettingsTest, ClosingFromTheMenuLeavesTheMenu) {
    toMenu();
    press("cliconthesetting");
    ASSERT_EQ(press("closeonthesetting"), engine::EventSystem::ClickResult::Pressed);
    EXPECT_FALSE(shown(ui().showsetting));
    EXPECT_TRUE(shown(ui().panelmain));
    EXPECT_TRUE(shown(ui().btnplay));
    EXPECT_FALSE(inthepanelpause::ispause);
}

TEST_F(SettingsTest, FromThePausePanelTheMenuIsTheBackdropAndClosingReturnsToThePause) {
    paused();
    ASSERT_EQ(press("OnenMenuSetting"), engine::EventSystem::ClickResult::Pressed);
    EXPECT_TRUE(inthepanelpause::ispause);
    EXPECT_TRUE(shown(ui().showsetting));
    EXPECT_TRUE(shown(ui().panelmain));
    // The backdrop's own buttons stay out of reach.
    EXPECT_FALSE(shown(ui().btnplay));
    EXPECT_EQ(press("cliconthesetting"), engine::EventSystem::ClickResult::Hidden);
    EXPECT_EQ(press("play"), engine::EventSystem::ClickResult::Hidden);
    EXPECT_EQ(press("showGdprAsk"), engine::EventSystem::ClickResult::Hidden);

    ASSERT_EQ(press("closeonthesetting"), engine::EventSystem::ClickResult::Pressed);
    EXPECT_FALSE(inthepanelpause::ispause);
    EXPECT_FALSE(shown(ui().showsetting));
    EXPECT_FALSE(shown(ui().panelmain));
    EXPECT_TRUE(shown(pause().panelpause));
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(Playermuving::isplay);
}

}  // namespace
