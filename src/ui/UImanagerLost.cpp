// The loss of a run: the score and coins are saved, the revive offer runs for 100 frames, and
// without a revive the run ends.
#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdsMNGR.h"
#include "audio/Soundmanager.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/store/SettingsStore.h"
#include "runner/Camerafolow.h"
#include "runner/Perencamera.h"
#include "runner/Playermuving.h"
#include "runner/emty.h"
#include "save/managerdata.h"
#include "track/Makesupway.h"
#include "track/Manageritem.h"
#include "track/goodCPU.h"
#include "ui/UImanager.h"

void UImanager::Lost() {
    // The first-game marker, the best score and the run's coins reach the store together.
    engine::StoreTransaction loss;
    managerdata* data = managerdata::manager.get();
    if (data && data->getmuving() < coinmuving) {
        write(newsoccoretxt, coinmuving);
        showthenewsocore = true;
    }
    engine::SettingsStore& store = engine::Store();
    if (!store.HasKey("hd")) {
        store.SetInt("hd", 1);
        Makesupway::isnewgame = false;
        store.Save();
    }
    if (data) {
        data->savemuving(coinmuving);
        write(showhighscoreinpanellost, data->getmuving());
    }
    // One crash may report the loss more than once; only the first opens a revive window.
    if (!alowcall) return;
    alowcall = false;
    if (data) {
        // A revive keeps the run's coins on the counter: only those since the last loss are new.
        data->savecoin(std::max(0, coin - savedcoin));
        savedcoin = coin;
        write(yourkey, data->getkey());
    }
    ++checkthedie;
    write(yourkeyneed, needkey);
    StartCoroutine(delayforAgain());
}

int UImanager::revivePrice(int losses) {
    if (losses <= 2) return losses;
    return static_cast<int>(std::pow(2.0f, static_cast<float>(losses)));
}

engine::Coroutine UImanager::delayforAgain() {
    co_await engine::seconds(0.25f);
    show(panelseleckey, true);
    ++showbane;
    Manageritem::DeleteAllItemWendie();
    needkey = revivePrice(checkthedie);
    write(yourkeyneed, needkey);
    selectkey = false;
    if (Playermuving::player) Playermuving::player->Enterdieinfart();
    show(btnitemfly, false);
    show(panellost, false);
    DeleteAllSlider();
    // One tick per frame, the window opening on a full bar. A press is tested before the
    // countdown, so one made before the last tick counts.
    for (int i = 0; i < 100; ++i) {
        co_await engine::seconds(0.001f);
        if (selectkey && tryRevive()) break;
        if (timerforkey) timerforkey->value -= 1;
        if (i == 99) endOfRun();
    }
    co_await engine::seconds(1);
    // Without a revive the camera follows the runner back for the results.
    if (!selectkey && Perencamera::managerscen)
        Perencamera::managerscen->StartCoroutine(Perencamera::managerscen->delayfolowcameradie());
    alowcall = true;
    if (timerforkey) timerforkey->value = 100;
}

bool UImanager::tryRevive() {
    managerdata* data = managerdata::manager.get();
    const int owned = data ? data->getkey() : 0;
    if (owned < needkey) {
        selectkey = false;
        showNorinnapkey();
        return false;
    }
    if (Soundmanager::soundmanager) Soundmanager::soundmanager->PlayAgain();
    if (getvan) StartCoroutine(Delayvankey());
    alowcall = true;
    if (Playermuving* runner = Playermuving::player.get()) {
        runner->StartCoroutine(runner->EffectWenHavaeItem());
        runner->OurtCut();
    }
    if (Makesupway* track = Makesupway::makemap.get()) track->StartCoroutine(track->MuvingbackAllemtyWenhaveitemVan(false));
    playnowintheseleckey();
    if (Camerafolow::camfolowplayer) Camerafolow::camfolowplayer->Intanceectff();
    if (Playermuving::player) Playermuving::player->backtodie();
    // The panel still shows the keys owned before this revive until it is next refreshed.
    write(yourkey, owned);
    if (data) {
        engine::StoreTransaction payment;
        data->savekey(-needkey);
    }
    if (emty::emtyplayer) emty::emtyplayer->ResutTranformemty();
    if (Perencamera::managerscen) Perencamera::managerscen->height = 3;
    return true;
}

void UImanager::endOfRun() {
    if (goodCPU::intance) goodCPU::intance->GetStartrotay(false);
    if (Camerafolow::camfolowplayer)
        if (auto* camera = Camerafolow::camfolowplayer->GetComponent<engine::Camera>()) camera->farClipPlane = 3;
    if (Playermuving::player) Playermuving::player->OurtCut();
    if (AdsMNGR::Instance) AdsMNGR::Instance->hidebaner();
    // An interstitial advert once two revive windows have opened since the last one.
    if (showbane > 1) {
        if (AdsMNGR::Instance) AdsMNGR::Instance->showfullbaner();
        showbane = 0;
    }
    // The last tick has either revived or refused the press, so no revive is pending here.
    Playermuving::isplay = false;
    checkthedie = 0;
    savedcoin = 0;
    needkey = 0;
    coinforuplv = 5000;
    if (Playermuving* runner = Playermuving::player.get()) runner->StartCoroutine(runner->playagain(0));
    if (Manageritem::box && panelbox) {
        engine::Time::timeScale = 1;
        show(panelbox, true);
        Manageritem::box = false;
    } else {
        StartCoroutine(playopenmenumainsocore());
    }
    // The box, like the results, opens on a screen cleared of the revive offer.
    show(panelseleckey, false);
    show(BtnPause, false);
}

void UImanager::ontheseleckey() {
    engine::Analytics::CustomEvent("SaveMe:Clicked", {{"SaveMe", std::string("Clicked")}});
    selectkey = true;
}

void UImanager::showNorinnapkey() { show(notinapkey, true); }

void UImanager::Hidenotinnapkey() { show(notinapkey, false); }

engine::Coroutine UImanager::Delayvankey() {
    getvan = false;
    co_await engine::seconds(3);
    getvan = true;
}

void UImanager::playnowintheseleckey() {
    show(panelseleckey, false);
    if (Playermuving::player) Playermuving::player->playnowthehere();
}
