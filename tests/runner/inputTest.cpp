/*
 * Sends pairs of pointer presses through the engine's input and reads the saved hoverboard stock
 * to see whether a pair spent one. Presses go through tap(), whose gap sets the time to the next
 * press, so the gap of the first tap in a pair is what is being tested. Further frames between
 * pairs let the press counters return to zero, or an old press would count towards the next pair.
 */
#include "runner/input.h"

#include <vector>

#include "engine/input/Input.h"
#include "runner/RunnerFixture.h"
#include "save/managerdata.h"
#include "ui/UImanager.h"

using engine::Input;

namespace {

class DoubleTap : public RunnerFixture {
protected:
    void SetUp() override {
        build();
        startRun(5);
        // Boards to spend, so that an unchanged stock means the presses were refused and not that
        // none were left.
        managerdata::manager->savevan(5);
    }
    // A press and its release, the press at the current frame; then `gap` frames of `dt`
    // until the next press is due.
    void tap(int gap, double dt) {
        Input::pointerDown({640, 300});
        frames(1, dt);
        Input::pointerUp({640, 300});
        // The frame held down counts towards the gap: with a gap of 20 at 0.01 s, one frame held
        // and 19 released put the next press 0.20 s after this one.
        frames(gap - 1, dt);
    }
    int stock() { return managerdata::manager->getvan(); }
};

TEST_F(DoubleTap, TwoPressesAtMostAFifthOfASecondApartSpendAHoverboard) {
    struct Case {
        double dt;
        int gap;
        bool board;
    };
    // 20 frames of 0.01 s and 12 of 1/60 s are both 0.2 s, which still counts; one frame more
    // gives 0.21 s and 0.217 s, too late. Two frame lengths show that the limit is in time, not in
    // frames.
    const std::vector<Case> table = {{0.01, 20, true}, {0.01, 21, false}, {1.0 / 60, 12, true}, {1.0 / 60, 13, false}};
    for (const Case& c : table) {
        SCOPED_TRACE(testing::Message() << c.gap << " frames of " << c.dt);
        const int before = stock();
        tap(c.gap, c.dt);
        tap(2, c.dt);
        EXPECT_EQ(stock(), before - (c.board ? 1 : 0));
        frames(70);
    }
}

TEST_F(DoubleTap, ThePressesAfterAMissedOneWaitForTheReset) {
    input& taps = *engine::GameObject::Find("controls")->GetComponent<input>();
    const int before = stock();
    tap(15, 1.0 / 60);
    tap(3, 1.0 / 60);
    EXPECT_EQ(stock(), before);
    // A third press soon after is still measured from the first.
    tap(3, 1.0 / 60);
    // The third press comes 3 frames after the second but 18 after the first, which is 0.3 s and
    // too late.
    EXPECT_EQ(stock(), before);
    EXPECT_EQ(taps.alow, 1);
    frames(60);
    EXPECT_EQ(taps.alow, 0);
    EXPECT_EQ(taps.alow1, 0);
    tap(6, 1.0 / 60);
    tap(2, 1.0 / 60);
    EXPECT_EQ(stock(), before - 1);
}

TEST_F(DoubleTap, NoHoverboardWhereTheRunCannotTakeOne) {
    const int before = stock();
    struct Case {
        const char* why;
        // Called with true to bring about the blocking state and with false to undo it, so one
        // case does not leak into the next.
        void (*set)(bool);
    };
    const std::vector<Case> table = {
        {"after a revive", [](bool on) { UImanager::getvan = !on; }},
        {"in a short flight", [](bool on) { Manageritem::baycoin = on; }},
        {"on a board already", [](bool on) { Manageritem::van = on; }},
        {"paused", [](bool on) { engine::Time::timeScale = on ? 0.0f : 1.0f; }},
        {"outside a run", [](bool on) { Playermuving::isplay = !on; }},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.why);
        c.set(true);
        // Six frames are 0.1 s, well within the limit, so only the state set above can be the
        // reason for a refusal.
        tap(6, 1.0 / 60);
        tap(2, 1.0 / 60);
        c.set(false);
        frames(70);
        // Read after the state is lifted and the wait is over, so a board spent late would show as
        // well.
        EXPECT_EQ(stock(), before);
    }
}

}  // namespace
