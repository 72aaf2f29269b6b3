// The results panel with its count-ups, and the new-high-score screen that comes first when the
// run beat the best score.
#include <string>

#include "audio/Soundmanager.h"
#include "engine/analytics/Analytics.h"
#include "runner/Playermuving.h"
#include "save/managerdata.h"
#include "ui/NewHighscore.h"
#include "ui/UImanager.h"

engine::Coroutine UImanager::playopenmenumainsocore() {
    // Nothing of the revive offer stays behind the results.
    show(panelseleckey, false);
    if (!showthenewsocore) {
        Playermuving::isplay = false;
        openResults();
        co_await engine::seconds(2);
    } else {
        engine::Analytics::CustomEvent("newSocore:New", {{"newSocore", std::string("New")}});
        Playermuving::isplay = false;
        if (Soundmanager::soundmanager) Soundmanager::soundmanager->PlaynewHighscore();
        show(newcoinmaxmung, true);
        LoaDingcharacterOnshowNewHideSocore();
        showthenewsocore = false;
        co_await engine::seconds(1);
    }
    alowcall = true;
    show(Playagainshowhide, true);
    show(notinapkey, false);
}

// The results panel opens on its own numbers: the best score, the coins and keys owned, and the
// run's score and coins already counting up.
void UImanager::openResults() {
    if (managerdata::manager) write(yourcoinmuving, managerdata::manager->getmuving());
    StartCoroutine(delayforcoinmuving(coinmuving, coin));
    GetAllValueToPanelCoinLost();
    // Handed to the count-up: a restart begins from zero.
    coinmuving = 0;
    coin = 0;
    show(panellost, true);
}

void UImanager::tabtabcontinued() { StartCoroutine(taptocontinuedinthenewsocore()); }

// All at once: a results panel shown later could land in a run that play again has started.
engine::Coroutine UImanager::taptocontinuedinthenewsocore() {
    if (NewHighscore::newhigh) NewHighscore::newhigh->backtotranform();
    show(panelcoin, true);
    show(opennewHideSocore, false);
    show(newcoinmaxmung, false);
    openResults();
    co_return;
}

engine::Coroutine UImanager::delayforcoinmuving(int value, int value1) {
    const int a = value / 20;
    const int b = value1 / 20;
    int score = 0;
    int coins = 0;
    for (int i = 0; i < 20; ++i) {
        score += a;
        coins += b;
        write(yourcoinmuvingnow, score);
        write(yourcoinnow, coins);
        co_await engine::seconds(0.06f);
    }
    write(yourcoinmuvingnow, value);
    write(yourcoinnow, value1);
}

void UImanager::LoaDingcharacterOnshowNewHideSocore() {
    Playermuving::isplay = false;
    show(panelcoin, false);
    show(opennewHideSocore, true);
    if (Lischaracter)
        for (engine::Transform* model : Lischaracter->transform().children()) showlisChaRacTer.emplace_back(&model->gameObject());
    const std::string selected = managerdata::manager ? managerdata::manager->Getnowcharacter() : std::string();
    for (const auto& model : showlisChaRacTer)
        if (model) model->SetActive(model->name == selected);
}

void UImanager::GetAllValueToPanelCoinLost() {
    if (managerdata* data = managerdata::manager.get()) {
        write(yourcoin, data->Getcoin());
        write(yourkeytxt, data->getkey());
    }
}
