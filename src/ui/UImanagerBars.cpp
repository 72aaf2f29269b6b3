// The power-up timer bars. A bar fills from empty to full on the in-run display and is its
// power-up's clock: it raises the power-up's flag when it starts and ends the effect on the
// runner when it runs out or when the flag is cleared under it.
#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "runner/Perencamera.h"
#include "runner/Playermuving.h"
#include "save/managerdata.h"
#include "track/Manageritem.h"
#include "ui/UImanager.h"

using engine::Coroutine;

namespace {

constexpr float kTick = 0.1f;  // seconds of engine time per tick
constexpr int kHoverboardTicks = 300;

using SliderField = engine::Ref<engine::Slider> UImanager::*;
using FrameField = engine::Ref<engine::GameObject> UImanager::*;

// The three upgradable bars that share one pattern.
enum class Timed { magnet, doubleCoins, sneakers };

struct TimedBar {
    bool* flag;
    SliderField slider;
    FrameField frame;
    const char* pair;  // the animator parameter and the power-up that `stopanimationitem` ends
    int (managerdata::*level)() const;
    // Double coins look at the flag between drawing a tick and waiting; the others after waiting.
    bool testsBeforeWait;
};

const TimedBar& timedBar(Timed kind) {
    static const TimedBar bars[] = {
        {&Manageritem::hutcoin, &UImanager::timeriteamhut, &UImanager::panelsliderhut, "hutcoin",
         &managerdata::GetDataItemMagnet, false},
        {&Manageritem::x2coin, &UImanager::timeriteamx2, &UImanager::panelsliderx2, "x2coin",
         &managerdata::GetDataItemX2, true},
        {&Manageritem::giay, &UImanager::timeriteamgiay, &UImanager::panelslidergiay, "giay",
         &managerdata::GetDataItemGiay, false},
    };
    return bars[static_cast<int>(kind)];
}

void showBar(UImanager& ui, SliderField slider, FrameField frame, bool shown) {
    if (const auto& f = ui.*frame) f->SetActive(shown);
    if (const auto& s = ui.*slider) s->gameObject().SetActive(shown);
}

// A bar starts empty with its length in ticks.
void startFill(UImanager& ui, SliderField slider, FrameField frame, int ticks) {
    showBar(ui, slider, frame, true);
    if (engine::Slider* s = (ui.*slider).get()) {
        s->maxValue = static_cast<float>(ticks);
        s->value = 0;
    }
}

// One tick drawn: the slider is on again (the revive window switches sliders off), and shows
// the new fill.
void drawTick(UImanager& ui, SliderField slider, FrameField frame, int& fill) {
    showBar(ui, slider, frame, true);
    ++fill;
    if (engine::Slider* s = (ui.*slider).get()) {
        s->setEnabled(true);
        s->value = static_cast<float>(fill);
    }
}

int storedLevel(int (managerdata::*level)() const) {
    const managerdata* data = managerdata::manager.get();
    return data ? (data->*level)() : 0;
}

void endEffect(const char* pair) {
    if (Playermuving* runner = Playermuving::player.get()) runner->stopanimationitem(pair, pair);
}

Coroutine restartTimed(UImanager& ui, Timed kind) {
    switch (kind) {
        case Timed::magnet: return ui.delayslideritemhut(0);
        case Timed::doubleCoins: return ui.delayslideritemx2(0);
        case Timed::sneakers: break;
    }
    return ui.delayslideritemgiay(0);
}

// The pattern of the magnet, double-coins and sneakers bars.
Coroutine runTimed(engine::Ref<UImanager> owner, Timed kind) {
    const TimedBar& bar = timedBar(kind);
    UImanager& ui = *owner;
    if (*bar.flag) {
        // A second pickup of the same kind: the running bar sees the flag down at its next tick
        // and ends the effect; the new bar then starts from empty.
        *bar.flag = false;
        co_await engine::seconds(0.2f);
        if (Playermuving* runner = Playermuving::player.get()) {
            if (kind == Timed::magnet) runner->GetIkmagnet();
            if (kind == Timed::sneakers) runner->GetGiay();
        }
        ui.StartCoroutine(restartTimed(ui, kind));
        co_return;
    }
    *bar.flag = true;
    // Coins resting in a world that is never drawn wait for the magnet.
    if (kind == Timed::magnet) ui.gameObject().world().wakeResting();
    const int ticks = UImanager::Getvalueslider(storedLevel(bar.level));
    startFill(ui, bar.slider, bar.frame, ticks);
    int fill = 0;
    if (kind == Timed::magnet) ui.valuex2 = 0;
    for (int count = 0; count < ticks; ++count) {
        drawTick(ui, bar.slider, bar.frame, fill);
        if (kind == Timed::magnet) ui.valuex2 = fill;
        if (bar.testsBeforeWait && !*bar.flag) break;
        co_await engine::seconds(kTick);
        if (!bar.testsBeforeWait && !*bar.flag) break;
    }
    showBar(ui, bar.slider, bar.frame, false);
    endEffect(bar.pair);
}

}  // namespace

int UImanager::Getvalueslider(int value) { return value * 30 + 100; }

Coroutine UImanager::delayslideritemhut(int) { return runTimed(this, Timed::magnet); }
Coroutine UImanager::delayslideritemx2(int) { return runTimed(this, Timed::doubleCoins); }
Coroutine UImanager::delayslideritemgiay(int) { return runTimed(this, Timed::sneakers); }

Coroutine UImanager::delayslideritem(int, std::string) {
    if (Manageritem::van) {
        // A second board: the old bar ends without ending the ride, the new bar carries it on.
        alowdelay = false;
        Manageritem::van = false;
        co_await engine::seconds(0.2f);
        alowdelay = true;
        StartCoroutine(delayslideritem(0, "van"));
        if (Playermuving* runner = Playermuving::player.get()) runner->setalowvan();
        co_return;
    }
    Manageritem::van = true;
    startFill(*this, &UImanager::timeriteam, &UImanager::panelslidervan, kHoverboardTicks);
    int fill = 0;
    drawTick(*this, &UImanager::timeriteam, &UImanager::panelslidervan, fill);
    for (int count = 0;;) {
        co_await engine::seconds(kTick);
        // A jetpack flight takes the runner off the board.
        if (!Manageritem::van || Manageritem::baylongcoin) break;
        if (++count >= kHoverboardTicks) break;
        drawTick(*this, &UImanager::timeriteam, &UImanager::panelslidervan, fill);
    }
    showBar(*this, &UImanager::timeriteam, &UImanager::panelslidervan, false);
    if (alowdelay) endEffect("van");
}

Coroutine UImanager::delayslideritembay(int) {
    if (Perencamera::managerscen) Perencamera::managerscen->GetItemFly();
    const int ticks = Getvalueslider(storedLevel(&managerdata::GetDataItemFly));
    startFill(*this, &UImanager::timeriteambay, &UImanager::panelsliderbay, ticks);
    showBar(*this, &UImanager::timeriteam, &UImanager::panelslidervan, false);
    int fill = 0;
    for (int count = 0; count < ticks; ++count) {
        drawTick(*this, &UImanager::timeriteambay, &UImanager::panelsliderbay, fill);
        co_await engine::seconds(kTick);
        // The flight ended some other way (its last coin, a hit, the landing).
        if (!Manageritem::baylongcoin) {
            showBar(*this, &UImanager::timeriteambay, &UImanager::panelsliderbay, false);
            co_return;
        }
    }
    // The jetpack runs 3 s past its bar, on the full bar.
    if (Manageritem::baylongcoin) {
        co_await engine::seconds(3);
        if (Playermuving* runner = Playermuving::player.get())
            runner->StartCoroutine(runner->exitdelaydestroiitemlong());
    }
    showBar(*this, &UImanager::timeriteambay, &UImanager::panelsliderbay, false);
}

void UImanager::DeleteAllSlider() {
    for (const auto& bar : {timeriteam, timeriteamhut, timeriteamx2, timeriteamgiay, timeriteambay})
        if (bar) bar->setEnabled(false);
}
