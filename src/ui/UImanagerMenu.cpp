// Start-up, the loading screen, the main menu and the ways back to it.
#include <string>

#include "ads/AdsMNGR.h"
#include "ads/GDPRManager.h"
#include "audio/Soundmanager.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/SettingsStore.h"
#include "runner/IkEmty.h"
#include "runner/Perencamera.h"
#include "save/managerdata.h"
#include "ui/UImanager.h"

void UImanager::Awake() {
    engine::Time::targetFrameRate = frameRate;
    // The count-in before every run.
    engine::Coroutine::keepFrames(1, [this] { return Playdelay(); });
}

void UImanager::Start() {
    SetingInStart();
    // `tryRevive` starts `Delayvankey` only while this flag is up; that coroutine lowers it for 3
    // s and raises it again.
    getvan = true;
    Closebox = true;
}

void UImanager::SetingInStart() { resetScreens(true); }

void UImanager::Again() { resetScreens(false); }

// Puts the run's counters, flags and panels back to their starting state. With `loading` true the
// menu waits for `endLoading`; with false it opens at once. `savedcoin`, `needkey` and
// `checkthedie` are not touched here: `endOfRun` zeroes them.
void UImanager::resetScreens(bool loading) {
    if (managerdata::manager) write(yourkey, managerdata::manager->getkey());
    coin = 0;
    coinmuving = 0;
    amin = camerafolow ? camerafolow->GetComponent<engine::Animator>() : nullptr;
    uimanager = this;
    for (const auto& hidden : {panellost, panelseleckey, panelcoin}) show(hidden, false);
    for (const auto& bar : {timeriteam, timeriteamhut, timeriteamx2, timeriteamgiay, timeriteambay}) show(bar, false);
    if (loading) {
        show(paneloading, true);
        StartCoroutine(Loadingonthestart());
    } else {
        show(paneloading, false);
        // Coins were added at the last loss: the menu shows the balances as they are now.
        awakemainmenu();
    }
    // `Lost` opens a revive window only while this is up, and lowers it as it does so.
    alowcall = true;
    selectkey = false;
    // `Lost` only ever raises this flag, and a run that ends on the box panel skips the results
    // coroutine that lowers it. Left up, it would announce a new best score after the next run.
    showthenewsocore = false;
    show(newcoinmaxmung, false);
    // `endOfRun` may have opened the box panel, so a restart leaves it as it is.
    if (loading) show(panelbox, false);
    calll = true;
    show(btnplay, true);
    show(shoppanel, false);
    buyitemboxintheshop = false;
    showitembuyflylong();
    show(btnitemfly, false);
}

engine::Coroutine UImanager::Loadingonthestart() {
    show(paneloading, true);
    // Fills in the balances and closes the side panels early; the main panel this also opens is
    // hidden again on the next line, until `endLoading`.
    awakemainmenu();
    show(panelmain, false);
    // The step that ends the loading: step 99 comes after 100 waits of 0.05 s, about 5 s, and step
    // 6 after 7 waits, about 0.35 s.
    const int last = DevMode ? 6 : 99;
    // The bar keeps filling behind the menu after a short loading.
    for (int i = 0; i < 100; ++i) {
        co_await engine::seconds(0.05f);
        if (Ontheloading) Ontheloading->value = static_cast<float>(i);
        // Tested for equality, so the later steps of a short loading do not run `endLoading`
        // again.
        if (i == last) endLoading();
    }
}

void UImanager::endLoading() {
    engine::Screen::neverSleep = true;
    // Adverts are asked for only once the player has consented.
    if (engine::Store().GetInt(GDPRManager::consentKey()) == 1) {
        if (AdsMNGR::Instance) AdsMNGR::Instance->RecBanner();
    } else {
        show(GdprMng, true);
    }
    engine::RenderSettings::fog = true;
    show(paneloading, false);
    if (Perencamera::managerscen)
        if (auto* rig = Perencamera::managerscen->GetComponent<engine::Animator>()) rig->setEnabled(true);
    if (Soundmanager::soundmanager) Soundmanager::soundmanager->PlayBackgroudSound();
    awakemainmenu();
    engine::Analytics::CustomEvent("StartLoading:Finish", {{"StartLoading", std::string("Finish")}});
}

void UImanager::awakemainmenu() {
    show(showbuyvaninthemain, false);
    show(showsetting, false);
    show(panelmain, true);
    showMenuBalances();
}

// Without save data the texts keep what they last showed. `getvan()` here is the save data's
// count, not this class's flag of the same name.
void UImanager::showMenuBalances() {
    if (managerdata* data = managerdata::manager.get()) {
        write(showvan, data->getvan());
        write(showvan1, data->getvan());
        write(showcoin, data->Getcoin());
        write(showkey, data->getkey());
    }
}

void UImanager::gotohome() {
    engine::Analytics::CustomEvent("GoTo_Home_Btn:Clicked", {{"GoTo_Home_Btn", std::string("Clicked")}});
    if (AdsMNGR::Instance) AdsMNGR::Instance->hidebaner();
    // The time scale is static, not part of the scene, so a changed speed is undone before the
    // load.
    engine::Time::timeScale = 1;
    // The chaser's hands let go before the scene is made again.
    IkEmty::iklegth1 = 0;
    IkEmty::iklegth = 0;
    gameObject().world().LoadScene("mainlv");
}

void UImanager::ExitGame() { gameObject().world().requestQuit(); }

void UImanager::Ontherchangetimer() {
    // The slider is read as a percentage: 100 is normal speed, 50 gives 0.5, and 0 stops engine
    // time.
    if (timer) engine::Time::timeScale = timer->value / 100.0f;
}

void UImanager::ShowCharacterLost(bool value) { show(showPlayeronlost, value); }

void UImanager::showGdprAsk() { show(GdprAsk, true); }
