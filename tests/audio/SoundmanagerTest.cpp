/*
 * Tests the game's sound operations against the stored "setting" switch, where 0 means off and 1
 * means on. The fixture listens for started audio sources and records their object names, so a
 * test can tell which sound an operation began. Other tests read the music source directly to see
 * whether it is playing, paused or at the same position. The scene must be loaded first, through
 * loadShort or toMenu, since the helpers go through the Soundmanager instance.
 */
#include <string>
#include <vector>

#include "audio/Soundmanager.h"
#include "engine/audio/AudioSource.h"
#include "engine/store/SettingsStore.h"
#include "ui/FlowFixture.h"

namespace {

class SoundmanagerTest : public FlowFixture {
protected:
    // The listener is shared by all audio sources and captures this fixture. The destructor has to
    // clear it, or a sound started later would write into a destroyed object.
    SoundmanagerTest() {
        engine::AudioSource::setPlayListener([this](const engine::AudioSource& s) { played.push_back(s.gameObject().name); });
    }
    ~SoundmanagerTest() override { engine::AudioSource::setPlayListener({}); }

    Soundmanager& sound() { return *Soundmanager::soundmanager; }
    engine::AudioSource& music() { return *sound().backgrod->GetComponent<engine::AudioSource>(); }
    // PlayCoinSound is left out because it also moves the shared pitch; the silence test calls it
    // separately.
    void playEverything() {
        sound().PlayBackgroudSound();
        sound().PlayPoliceSound();
        sound().PlaySwipe();
        sound().Getitemplay();
        sound().Playruang();
        sound().PlayAgain();
        sound().PlaynewHighscore();
        sound().OpenSoundClic();
        sound().Continued();
    }

    // Names of the objects whose sources started, in the order they started.
    std::vector<std::string> played;
};

TEST_F(SoundmanagerTest, FindsItsNineSoundsAndHoldsTheMusicUntilLoadingEnds) {
    loadShort();
    // The list holds the addresses of the manager's fields, so an unset field is caught by the
    // first assertion before it is used.
    for (const auto* child : {&sound().backgrod, &sound().police, &sound().slide, &sound().coin, &sound().rung,
                              &sound().Getitem, &sound().UIclick, &sound().PlayAgian, &sound().newhighscore}) {
        ASSERT_TRUE(*child);
        const auto* source = (*child)->GetComponent<engine::AudioSource>();
        ASSERT_NE(source, nullptr) << (*child)->name;
        EXPECT_TRUE(source->clip && !source->clip->samples().empty()) << (*child)->name;
    }
    EXPECT_TRUE(music().loop);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_TRUE(played.empty());
}

TEST_F(SoundmanagerTest, EveryOperationIsSilentWithTheSoundOff) {
    // Stored before the menu opens, because otherwise the music would already have started.
    engine::Store().SetInt("setting", 0);
    toMenu();
    playEverything();
    for (int i = 0; i < 10; ++i) sound().PlayCoinSound();
    EXPECT_TRUE(played.empty());
    // With the sound on, ten coins would raise the pitch to 0.85. Switched off, they must leave it
    // at 0.75.
    EXPECT_FLOAT_EQ(Soundmanager::pitchsound, 0.75f);
    for (const auto* source : engine::AudioSource::all()) EXPECT_FALSE(source->isPlaying()) << source->gameObject().name;
}

TEST_F(SoundmanagerTest, EachOperationPlaysItsOwnSound) {
    loadShort();
    // The names are those of the scene objects, which differ in places from the fields: "Uiclick"
    // belongs to UIclick and "backgroud" to backgrod.
    const std::vector<std::pair<void (Soundmanager::*)(), std::string>> cases{
        {&Soundmanager::PlayPoliceSound, "police"}, {&Soundmanager::PlaySwipe, "slide"},
        {&Soundmanager::Getitemplay, "Getitem"},    {&Soundmanager::Playruang, "rung"},
        {&Soundmanager::PlayAgain, "PlayAgian"},    {&Soundmanager::PlaynewHighscore, "newhighscore"},
        {&Soundmanager::OpenSoundClic, "Uiclick"},  {&Soundmanager::PlayBackgroudSound, "backgroud"},
    };
    for (const auto& [operation, child] : cases) {
        played.clear();
        (sound().*operation)();
        // Comparing the whole list also catches a second sound started by the same operation.
        EXPECT_EQ(played, std::vector<std::string>{child}) << child;
    }
}

TEST_F(SoundmanagerTest, SwitchTurnsTheMusicOnAndOffAtOnce) {
    toMenu();
    ASSERT_TRUE(music().isPlaying());
    ui().changesound();
    EXPECT_EQ(engine::Store().GetInt("setting"), 0);
    // Switching off pauses the source instead of stopping it.
    EXPECT_TRUE(music().isPaused());
    ui().changesound();
    EXPECT_EQ(engine::Store().GetInt("setting"), 1);
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(SoundmanagerTest, CaptionFollowsTheStoredSwitch) {
    loadShort();
    engine::GameObject* mark = engine::GameObject::Create("notshowsound");
    ui().notshowsound = mark->AddComponent<engine::Image>();
    ui().showsown = engine::GameObject::Create("showsown")->AddComponent<engine::Text>();
    ui().changesound();
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_EQ(ui().showsown->text, "Sound OFF");
    ui().changesound();
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_EQ(ui().showsown->text, "Sound On");
    engine::Store().SetInt("setting", 0);
    // LoadDataSound shows the stored value without flipping it, unlike changesound.
    ui().LoadDataSound();
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_EQ(ui().showsown->text, "Sound OFF");
}

TEST_F(SoundmanagerTest, PauseHoldsTheMusicWhateverTheSwitchAndContinuedNeedsItOn) {
    toMenu();
    sound().PlayPoliceSound();
    auto& siren = *sound().police->GetComponent<engine::AudioSource>();
    engine::AudioSource::advanceAll(0.5);  // the mixer plays half a second
    const double at = music().time();
    ASSERT_GT(at, 0);
    // Writing the store directly bypasses changesound, so the music is still playing when Pause is
    // called. Pause has to stop it without asking the switch.
    engine::Store().SetInt("setting", 0);
    sound().Pause();
    EXPECT_TRUE(music().isPaused());
    EXPECT_TRUE(siren.isPaused());
    // With the switch off, Continued leaves the music paused.
    sound().Continued();
    EXPECT_TRUE(music().isPaused());
    engine::Store().SetInt("setting", 1);
    sound().Continued();
    EXPECT_TRUE(music().isPlaying());
    EXPECT_DOUBLE_EQ(music().time(), at);  // resumed, not restarted
}

// Each coin plays a little higher; the 56th in a row is back at the bottom of the ladder.
TEST_F(SoundmanagerTest, CoinPitchClimbsAndWrapsAtThe56thCoin) {
    loadShort();
    for (int coin = 1; coin <= 55; ++coin) {
        sound().PlayCoinSound();
        EXPECT_NEAR(Soundmanager::pitchsound, 0.75f + 0.01f * coin, 1e-4) << coin;
    }
    // The 55th coin comes to about 1.30 but must stay just under it. The next one returns to 0.75
    // instead of reaching 1.31, and the climb begins again at 0.76.
    EXPECT_LT(Soundmanager::pitchsound, 1.3f);
    sound().PlayCoinSound();
    EXPECT_FLOAT_EQ(Soundmanager::pitchsound, 0.75f);
    sound().PlayCoinSound();
    EXPECT_FLOAT_EQ(Soundmanager::pitchsound, 0.76f);
}

}  // namespace
