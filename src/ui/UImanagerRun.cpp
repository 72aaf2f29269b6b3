// The start of a run, the in-run display with the speed-up, and the restart in place.
#include <cmath>
#include <string>

#include "ads/AdsMNGR.h"
#include "audio/Soundmanager.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "engine/web/Web.h"
#include "runner/Perencamera.h"
#include "runner/Playermuving.h"
#include "runner/emty.h"
#include "runner/folow.h"
#include "save/managerdata.h"
#include "track/mapitro.h"
#include "ui/UImanager.h"

// The tap only swaps the panels and starts the sequence; the run is not live until Playdelay
// raises isplay 0.8 s later, and until then ClicOnFly refuses a headstart.
void UImanager::play() {
    engine::Analytics::CustomEvent("Tap_To_Play");
    show(panelcoin, true);
    show(panelmain, false);
    StartCoroutine(Playdelay());
    if (Soundmanager::soundmanager) Soundmanager::soundmanager->PlayPoliceSound();
}

engine::Coroutine UImanager::Playdelay() {
    if (mapitro::instance) mapitro::instance->Muvingship();
    if (emty* chaser = emty::emtyplayer.get()) chaser->StartCoroutine(chaser->intheplay());
    co_await engine::seconds(0.3f);
    if (Perencamera::managerscen)
        if (auto* rig = Perencamera::managerscen->GetComponent<engine::Animator>()) rig->SetBool("play", true);
    folow::distance = 10;
    co_await engine::seconds(0.5f);
    Playermuving::isplay = true;
    Playermuving::speedmuving = 5;
    if (AdsMNGR::Instance) AdsMNGR::Instance->showbaner();
    // howtoplay::Update closes the overlay in any frame where isplay is false, so it is opened
    // only after the flag has been raised.
    if (!engine::Store().HasKey("hd")) show(UIHowToPlay, true);
    // The button starts disabled, since showitembuyflylong below shows it as soon as a headstart
    // is owned and enables it only for a runner beyond z 10.
    enableHeadstart(false);
    if (Playermuving::player) Playermuving::player->muvingtomodelonthestart();
    showitembuyflylong();
    if (amin) {
        amin->SetBool("play", true);
        amin->SetBool("again", false);
    }
    show(btnplay, false);
    emty::isactac = true;
    emty::die = 1;
    // With headstarts in stock the button is offered for 3 s, 2 s into the run.
    if (!managerdata::manager || managerdata::manager->GetFly() <= 0) co_return;
    co_await engine::seconds(2);
    if (!Playermuving::isplay) co_return;
    enableHeadstart(true);
    show(btnitemfly, true);
    write(CountItemFly, managerdata::manager ? managerdata::manager->GetFly() : 0);
    StartCoroutine(timerforshowbtnitem());
}

void UImanager::Update() {
    cahe += engine::Time::deltaTime;
    if (cahe > 60) {
        engine::web().clearCache();
        cahe = 0;
    }
    if (Playermuving::player && Playermuving::isplay) {
        show(panellost, false);
        Geetcoin();
        // With 500 stored and coinmuving at 120 the text shows 380; from 500 on the remainder is
        // zero or negative and the fixed 000 takes its place.
        const int left = (managerdata::manager ? managerdata::manager->getmuving() : 0) - coinmuving;
        if (left > 0)
            write(gettex, left);
        else
            write(gettex, "000");
        // One step per frame at most: the threshold doubles, so the next needs twice the score.
        if (engine::Time::timeScale <= 1.1f && coinforuplv < coinmuving) {
            coinforuplv *= 2;
            // The limit is tested before the addition, so a scale of 1.08 still rises to 1.13 and
            // then stays there.
            engine::Time::timeScale += 0.05f;
        }
    }
    // Real frame time: the display shows the device's frame rate, not the game speed.
    deltaTime += (engine::Time::unscaledDeltaTime - deltaTime) * 0.1f;
    // deltaTime moves a tenth of the way to each frame's length, so one slow frame barely shows;
    // settled at 0.02 s it reads 50. The guard keeps a zero average out of the division.
    if (deltaTime > 0) write(SHOW, std::lround(1.0f / deltaTime), "FPS : ");
}

void UImanager::Geetcoin() {
    write(cointxt, coinmuving);
    write(coinmain, coin);
}

void UImanager::playAgain() {
    engine::Analytics::CustomEvent("playAgain:Clicked", {{"playAgain", std::string("Clicked")}});
    // calll stays false from the accepted tap until playagain has waited 0.5 s, so a second tap in
    // that time is counted in analytics but starts no second restart.
    if (!calll) return;
    show(BtnPause, true);
    if (Playermuving::player) Playermuving::player->setCapsuleShape(Playermuving::standingShape);
    show(showPlayeronlost, false);
    engine::Time::timeScale = 0.8f;
    Playermuving::speedmuving = 15;
    if (AdsMNGR::Instance) AdsMNGR::Instance->showbaner();
    show(Playagainshowhide, false);
    calll = false;
    coin = 0;
    coinmuving = 0;
    for (const auto& hidden : {panellost, panelseleckey, paneloading}) show(hidden, false);
    show(timeriteam, false);
    if (Perencamera::managerscen) Perencamera::managerscen->playallgame();
    StartCoroutine(playagain());
    showitembuyflylong();
    if (emty::emtyplayer) emty::emtyplayer->ResutTranformemty();
}

engine::Coroutine UImanager::playagain() {
    Playermuving::isplay = true;
    co_await engine::seconds(0.5f);
    calll = true;
    if (Playermuving::player) Playermuving::player->clicontheplayagainseleckey();
    showitembuyflylong();
    OnOpenFlyAgain();
    // Four passes, j from 0 to 3, follow the call above, so clicontheplayagainseleckey runs five
    // times, at 0.5, 1, 1.5, 2 and 2.5 s, before Playagainshowhide comes back.
    for (int j = 0; j <= 3; ++j) {
        co_await engine::seconds(0.5f);
        if (Playermuving::player) Playermuving::player->clicontheplayagainseleckey();
    }
    show(Playagainshowhide, true);
    StartCoroutine(timerforshowbtnitem());
}
