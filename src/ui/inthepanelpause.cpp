#include "ui/inthepanelpause.h"

#include <string>

#include "audio/Soundmanager.h"
#include "decor/autoscale.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Show.h"
#include "engine/core/Time.h"
#include "runner/Playermuving.h"
#include "ui/Delaystart.h"

void inthepanelpause::ResetClassWide() {
    pauses = nullptr;
    datatime = 1;
    ispause = false;
}

void inthepanelpause::Start() {
    pauses = this;
    ispause = false;
}

void inthepanelpause::OnApplicationPause(bool paused) {
    away_ = paused;
    if (!Playermuving::isplay) return;
    pause();
    if (paused) holdWhileAway();
}

// The button's refusals (before full speed, during the countdown) would leave a run playing
// unattended while the player is away: leaving stops the countdown and pauses in any case.
void inthepanelpause::holdWhileAway() {
    if (panelpause && panelpause->activeSelf()) return;
    show(showtextwhait, false);
    Delaystart::delaysecons = 3;
    stopTheRun();
}

// A run that starts while the player is away (play was pressed just before leaving) waits for
// them paused too.
void inthepanelpause::Update() {
    if (away_ && Playermuving::isplay) holdWhileAway();
}

void inthepanelpause::pause() {
    engine::Analytics::CustomEvent("Pause_Btn:Clicked", {{"Pause_Btn", std::string("Clicked")}});
    // Not before the runner is up to speed, and not during the countdown of a resume.
    if (Playermuving::speedmuving <= 10 || Delaystart::delaysecons != 3) return;
    stopTheRun();
}

void inthepanelpause::stopTheRun() {
    if (autoscale::atsc) autoscale::atsc->toscale();
    if (Soundmanager::soundmanager) Soundmanager::soundmanager->Pause();
    show(panelpause, true);
    show(panelshowitem, false);
    // A second pause (leaving and returning to the application) keeps the first one's speed.
    if (engine::Time::timeScale != 0) datatime = engine::Time::timeScale;
    engine::Time::timeScale = 0;
}

void inthepanelpause::Resume() {
    show(showtextwhait, true);
    if (Soundmanager::soundmanager) Soundmanager::soundmanager->Continued();
    show(panelpause, false);
    show(panelshowitem, true);
    if (amindelay) amindelay->SetBool("delay", false);
}

void inthepanelpause::OnenMenuSetting() {
    show(panelmain, true);
    show(btnMe, false);
    show(panelseting, true);
    for (const auto* hidden : {&btnbuyvan, &btnsetinginthemain, &btnopenshopinthemain, &tabplaymain}) show(*hidden, false);
    ispause = true;
}

void inthepanelpause::closemenuseting() {
    show(panelmain, false);
    ispause = false;
}
