/*
 * Checks that pausing freezes a run and that resuming gives it back unchanged after a countdown. A
 * pause can come from the button or from the application going to the background; either one sets
 * the time scale to 0 and keeps the former scale in a static value, from which resuming restores
 * it. The countdown runs on real time, since engine time stands still meanwhile. The button is
 * refused early in a run and during the countdown, while leaving the application pauses the game
 * even then. Tests first bring the game to the wanted moment, then make the request and compare
 * time scale, panels, music and the runner's position.
 */
#include <string>
#include <vector>

#include "audio/Soundmanager.h"
#include "engine/analytics/Analytics.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "ui/Delaystart.h"
#include "ui/FlowFixture.h"
#include "ui/inthepanelpause.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

class PauseTest : public FlowFixture {
protected:
    inthepanelpause& pause() { return *inthepanelpause::pauses; }
    engine::AudioSource& music() { return *Soundmanager::soundmanager->backgrod->GetComponent<engine::AudioSource>(); }
    engine::AudioSource& siren() { return *Soundmanager::soundmanager->police->GetComponent<engine::AudioSource>(); }
    float runnerZ() { return Playermuving::player->transform().position().z; }
    engine::EventSystem::ClickResult press(const char* operation) { return engine::EventSystem::get().click(operation); }
    // The event is reported for the button's press even when the pause itself is refused, so this
    // counts requests, not pauses.
    std::size_t pauseEvents() { return engine::Analytics::count("Pause_Btn:Clicked"); }

    // A run whose runner has reached running speed, with the music and the siren on.
    void running() {
        toMenu();
        startRun();
        // The speed has to pass 10 first: PauseRefused shows the button turned down while the run
        // is still at 10 or less, and the pauses built on this helper would not happen.
        ASSERT_GT(framesUntil([] { return Playermuving::speedmuving > 10; }), 0);
        frames(10);
        ASSERT_TRUE(music().isPlaying());
    }
    void pauseBy(bool background) {
        if (background) {
            world->applicationPause(true);
        } else {
            ASSERT_EQ(press("pause"), engine::EventSystem::ClickResult::Pressed);
        }
    }
    // Presses resume and counts frames until the run has its speed back, recording the
    // countdown's number each frame.
    int resumeAndCount(std::vector<std::string>& numbers, double dt) {
        EXPECT_EQ(press("Resume"), engine::EventSystem::ClickResult::Pressed);
        const engine::Text& text = *pause().showtextwhait->GetComponent<Delaystart>()->delaysecon;
        return framesUntil(
            [&] {
                // A time scale other than 0 marks the end of the countdown, so the game must
                // already be paused when this helper is called.
                if (engine::Time::timeScale != 0) return true;
                // A number is stored when it differs from the last one stored, so many frames of
                // 3, then 2, then 1 leave just those three entries.
                if (numbers.empty() || numbers.back() != text.text) numbers.push_back(text.text);
                return false;
            },
            1000, dt);
    }
};

// The parameter says where the pause comes from: true for the background, false for the button.
class PauseFrom : public PauseTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PauseFrom, FreezesTheRunStopsTheMusicAndShowsThePanel) {
    running();
    // A scale that differs from the usual one shows that the current value is what gets saved, not
    // a constant.
    engine::Time::timeScale = 0.95f;
    const float z = runnerZ();
    pauseBy(GetParam());
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_FLOAT_EQ(inthepanelpause::datatime, 0.95f);
    EXPECT_TRUE(shown(pause().panelpause));
    EXPECT_TRUE(music().isPaused());
    EXPECT_FALSE(siren().isPlaying());
    EXPECT_EQ(pauseEvents(), 1u);
    frames(120);
    EXPECT_EQ(runnerZ(), z);
    EXPECT_TRUE(Playermuving::isplay);
    // Coming back to the application leaves the run paused for the player to resume.
    world->applicationPause(false);
    // At 60 frames a second this is four seconds, longer than the whole countdown, so a run that
    // resumed by itself would be caught.
    frames(240);
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_FALSE(shown(pause().showtextwhait));
    EXPECT_FLOAT_EQ(inthepanelpause::datatime, 0.95f);
    EXPECT_EQ(runnerZ(), z);
}

INSTANTIATE_TEST_SUITE_P(ButtonAndBackground, PauseFrom, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Background" : "Button"; });

class ResumeAt : public PauseTest, public ::testing::WithParamInterface<double> {};

// The countdown runs on real time: three seconds whatever the frame rate, while the run stays frozen.
TEST_P(ResumeAt, CountsThreeTwoOneOnRealTimeThenRestoresTheSpeed) {
    const double dt = GetParam();
    running();
    engine::Time::timeScale = 0.95f;
    pauseBy(false);
    const float z = runnerZ();
    std::vector<std::string> numbers;
    const int n = resumeAndCount(numbers, dt);
    EXPECT_FALSE(shown(pause().panelpause));
    // One and a half frames of leeway: at 1/60 s a frame, 3 s are 180 frames and 179 or 181 also
    // pass; at 1/30 s it is 90, give or take one.
    EXPECT_NEAR(n * dt, 3.0, dt * 1.5);
    EXPECT_EQ(numbers, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.95f);
    EXPECT_FALSE(shown(pause().showtextwhait));
    // The counter is static and must be back at 3, or the next pause would start its countdown
    // from what was left.
    EXPECT_EQ(Delaystart::delaysecons, 3);
    EXPECT_TRUE(music().isPlaying());
    frames(10, dt);
    EXPECT_GT(runnerZ(), z);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ResumeAt, ::testing::Values(1.0 / 60.0, 1.0 / 30.0));

TEST_F(PauseTest, TheSecondPauseOfARunCountsDownAgain) {
    running();
    // The second round is the real test: it fails if anything of the first countdown is left over.
    for (int round = 0; round < 2; ++round) {
        pauseBy(false);
        std::vector<std::string> numbers;
        ASSERT_GT(resumeAndCount(numbers, 1.0 / 60.0), 0);
        EXPECT_EQ(numbers, (std::vector<std::string>{"3", "2", "1"})) << "round " << round;
        EXPECT_FLOAT_EQ(engine::Time::timeScale, inthepanelpause::datatime);
    }
}

TEST_F(PauseTest, WithTheSoundOffResumingLeavesTheMusicPaused) {
    running();
    pauseBy(false);
    // The sound is switched off after the pause, so it is the setting at the time of resuming that
    // decides about the music.
    save().savesetting(0);
    std::vector<std::string> numbers;
    ASSERT_GT(resumeAndCount(numbers, 1.0 / 60.0), 0);
    EXPECT_FALSE(music().isPlaying());
}

// Points in the game at which a pause may be asked for.
enum class Moment { Menu, Starting, RunStart, Countdown };

// A request that must be refused, with the number of button events it should still leave behind:
// one for the button, none for the background.
struct RefusalCase {
    const char* name;
    Moment moment;
    bool background;  // the request comes from the application pause rather than the button
    std::size_t events;
};

class PauseRefused : public PauseTest, public ::testing::WithParamInterface<RefusalCase> {};

// Refused requests change nothing; the button still reports its press.
TEST_P(PauseRefused, LeavesTheGameAsItWas) {
    const RefusalCase c = GetParam();
    toMenu();
    if (c.moment == Moment::RunStart) {
        startRun();
        ASSERT_LE(Playermuving::speedmuving, 10);
    }
    if (c.moment == Moment::Countdown) {
        running();
        pauseBy(false);
        press("Resume");
        frames(30);
        // Reaching the countdown took a real press of the pause button; clearing drops that event
        // so the count covers the refused request alone.
        engine::Analytics::clear();
    }
    // Taken after the set-up, as the state to be kept. During the countdown this scale is 0 and
    // has to stay 0.
    const float scale = engine::Time::timeScale;
    const bool musicPlaying = music().isPlaying();
    if (c.background) {
        world->applicationPause(true);
    } else {
        // Calling the handler directly makes sure the refusal is its own and not the event
        // system's, which would turn down a hidden button.
        pause().pause();
    }
    EXPECT_EQ(engine::Time::timeScale, scale);
    EXPECT_FALSE(shown(pause().panelpause));
    EXPECT_EQ(music().isPlaying(), musicPlaying);
    EXPECT_EQ(pauseEvents(), c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, PauseRefused,
    ::testing::Values(RefusalCase{"MenuBackground", Moment::Menu, true, 0},
                      RefusalCase{"RunStartButton", Moment::RunStart, false, 1},
                      RefusalCase{"CountdownButton", Moment::Countdown, false, 1}),
    [](const auto& info) { return info.param.name; });

class LeavingDuring : public PauseTest, public ::testing::WithParamInterface<Moment> {};

// Where the button is refused, leaving the game still pauses: the player comes back to a
// paused run, never to a crash that happened while away.
TEST_P(LeavingDuring, TheRunWaitsPausedForThePlayer) {
    // The time scale the run should have again at the end. It is read before any pause, because
    // afterwards the scale is 0.
    float speed = 0;
    if (GetParam() == Moment::Starting) {
        // Play pressed just before leaving: the run begins while the player is away.
        toMenu();
        ui().play();
        frames(2);
        // Play has been pressed but the run hasn't begun, so the pause has to take hold while the
        // start is still in progress.
        ASSERT_FALSE(Playermuving::isplay);
        speed = engine::Time::timeScale;
    } else if (GetParam() == Moment::RunStart) {
        toMenu();
        startRun();
        speed = engine::Time::timeScale;
        ASSERT_LE(Playermuving::speedmuving, 10);
    } else {
        running();
        speed = engine::Time::timeScale;
        pauseBy(false);
        press("Resume");
        // Thirty frames in, the countdown is under way but not over, so leaving now interrupts it.
        frames(30);
        ASSERT_TRUE(shown(pause().showtextwhait));
    }
    world->applicationPause(true);
    const float left = runnerZ();
    frames(600);
    const float z = runnerZ();
    // A small movement is allowed because the run may only just be starting when the player
    // leaves; a runner left going for 600 frames would get much further.
    EXPECT_LT(z - left, 0.5f) << "the runner ran on while the player was away";
    world->applicationPause(false);
    frames(240);
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(shown(pause().panelpause));
    // Coming back doesn't pick up the interrupted countdown; the panel waits for a new press of
    // resume.
    EXPECT_FALSE(shown(pause().showtextwhait));
    EXPECT_TRUE(Playermuving::isplay);
    EXPECT_EQ(runnerZ(), z);

    std::vector<std::string> numbers;
    ASSERT_GT(resumeAndCount(numbers, 1.0 / 60.0), 0);
    // The countdown starts from 3 again, even where an earlier one was cut short.
    EXPECT_EQ(numbers, (std::vector<std::string>{"3", "2", "1"}));
    // In the countdown case the second pause came while the scale was 0. Had it saved that value,
    // the run would stay frozen after resuming.
    EXPECT_FLOAT_EQ(engine::Time::timeScale, speed);
}

// Anything but the first two moments reads as Countdown, which is enough for the three values
// LeavingDuring is run with.
std::string momentName(Moment m) {
    return m == Moment::Starting ? "Starting" : m == Moment::RunStart ? "RunStart" : "Countdown";
}

// GoogleTest finds this overload by the enum's namespace and uses it to print the parameter by
// name instead of as raw bytes or a number.
void PrintTo(Moment m, std::ostream* os) { *os << momentName(m); }

INSTANTIATE_TEST_SUITE_P(Moments, LeavingDuring, ::testing::Values(Moment::Starting, Moment::RunStart, Moment::Countdown),
                         [](const auto& info) { return momentName(info.param); });

TEST_F(PauseTest, ThePauseButtonIsOnlyOnTheRunDisplay) {
    toMenu();
    // At the menu the press never reaches the pause code, because the button isn't on screen, and
    // so time keeps running at 1.
    EXPECT_EQ(press("pause"), engine::EventSystem::ClickResult::Hidden);
    EXPECT_EQ(engine::Time::timeScale, 1);
}

}  // namespace
