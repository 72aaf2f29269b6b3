/*
 * Runs a page of coin tiles: a press probes the connection, opens the tile's address and pays its
 * coins shortly after. Getvaluue has to come before jumptolink, because the payment reads the
 * amount it left in valuecoin. Two flags tie the coroutines together: alow gates both presses and
 * payment, and continuedjumptolink is false while a store page is being opened. Hiding the page
 * puts both flags and the notices back to rest.
 */
#include "ads/BuyADS.h"

#include <charconv>
#include <memory>

#include "engine/analytics/Analytics.h"
#include "engine/config/ActiveConfig.h"
#include "engine/core/Screen.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UIRect.h"
#include "engine/web/Web.h"
#include "engine/web/WebWait.h"
#include "runner/Playermuving.h"
#include "save/managerdata.h"
#include "ui/UImanager.h"

namespace {

// One request straight to the operator's always-reachable address: online when it answers.
std::shared_ptr<engine::WebRequest> probeConnection() {
    return engine::web().getTextUncached(engine::Config().connectivityProbeUrl);
}

// The tile's amount as a whole, non-negative number of coins; anything else pays nothing.
bool coinAmount(const std::string& text, int& amount) {
    // The whole text must be the number: "50" gives 50, while "50 " leaves a character over and
    // "+50" does not parse. "-5" parses but fails the sign check, and a value too big for an int
    // comes back as an error.
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, amount);
    return error == std::errc() && stop == end && !text.empty() && amount >= 0;
}

}  // namespace

void BuyADS::Awake() {
    Instance = this;
    if (amin) amin->setEnabled(false);
    GetLisGame();
    WhatFBlog();
}

void BuyADS::GetLisGame() {
    for (const auto& tile : lisapp)
        if (tile && tile->tag == "appios") tile->SetActive(false);
}

void BuyADS::WhatFBlog() {
    if (showbtn) showbtn->gameObject().SetActive(engine::Store().GetInt("alowgetcoin") == 0);
}

void BuyADS::Showtxt(bool alowed) {
    if (GetEarm) GetEarm->text = alowed ? "You Got" : "Log to get coin";
}

void BuyADS::Getvaluue(const engine::Ref<engine::Text>& value) {
    if (value) valuecoin = value->text;
}

void BuyADS::jumptolink(std::string Geturl) {
    if (!alow) return;
    engine::Analytics::CustomEvent("moregames", {{"moregames", Geturl}});
    StartCoroutine(openStorePage(std::move(Geturl)));
}

engine::Coroutine BuyADS::openStorePage(std::string url) {
    const auto probe = probeConnection();
    co_await engine::webRequest(probe);
    if (!probe->ok()) {
        moveAboveScreen(showbtnss.get());
        // The id lets this coroutine wait until the notice has gone before it resets the flags.
        const engine::CoroutineId notice = StartCoroutine(playNotice(aminnotinternet));
        auto over = [this, notice] { return !isRunning(notice); };
        co_await engine::until(over);
        continuedjumptolink = true;
        alow = true;
        co_return;
    }
    if (!continuedjumptolink) {
        // An earlier press is still opening its page: this one ends that wait instead.
        continuedjumptolink = true;
        alow = true;
        co_return;
    }
    continuedjumptolink = false;
    engine::web().openURL(url);
    StartCoroutine(delayjumtolink());
    // The flag is normally true again after 0.2 seconds, set by delayjumtolink. This later reset
    // covers the case where that coroutine left early because alow was false.
    co_await engine::seconds(3);
    continuedjumptolink = true;
    alow = true;
}

engine::Coroutine BuyADS::delayjumtolink() {
    co_await engine::seconds(0.2f);
    // An information banner started during the delay has cleared alow, and the coins are then not
    // paid.
    if (!alow) co_return;
    continuedjumptolink = true;
    int amount = 0;
    if (coinAmount(valuecoin, amount) && managerdata::manager) managerdata::manager->savecoin(amount);
    refreshBalances();
}

void BuyADS::Earm_tovide() { StartCoroutine(checkVideo()); }

engine::Coroutine BuyADS::checkVideo() {
    const auto probe = probeConnection();
    co_await engine::webRequest(probe);
    if (!probe->ok()) StartCoroutine(playNotice(aminnotinternet));
}

void BuyADS::StartAddcoinToLogFacebook(std::string value) { StartCoroutine(informationBanner(std::move(value))); }

engine::Coroutine BuyADS::informationBanner(std::string value) {
    // Until the banner has gone, tile presses are refused and a payment that falls due is dropped.
    alow = false;
    if (Information) Information->text = std::move(value);
    // Enabled ahead of playNotice, which would do it only half a second later.
    if (amin) amin->setEnabled(true);
    const engine::CoroutineId banner = StartCoroutine(playNotice(amin));
    auto over = [this, banner] { return !isRunning(banner); };
    co_await engine::until(over);
    refreshBalances();
    alow = true;
}

engine::Coroutine BuyADS::playNotice(engine::Ref<engine::Animator> notice) {
    if (notice) notice->Play("open");
    co_await engine::seconds(0.5f);
    if (notice) notice->setEnabled(true);
    co_await engine::seconds(1.5f);
    if (notice) notice->SetBool("open", true);
    co_await engine::seconds(1.5f);
    if (notice) {
        notice->SetBool("open", false);
        notice->setEnabled(false);
    }
}

void BuyADS::refreshBalances() {
    Playermuving* runner = Playermuving::player.get();
    if (!runner) return;
    if (runner->transform().position().z >= -5) {
        showText();
    } else if (shopearm && shopearm->activeInHierarchy() && UImanager::uimanager) {
        UImanager::uimanager->onpenshopEarm();
    }
}

void BuyADS::showText() {
    Playermuving* runner = Playermuving::player.get();
    managerdata* data = managerdata::manager.get();
    if (!runner || !data || runner->transform().position().z <= -4) return;
    if (textkey) textkey->text = std::to_string(data->getkey());
    if (texcoin) texcoin->text = std::to_string(data->Getcoin());
}

void BuyADS::OnDisable() {
    alow = true;
    // Hiding the page stops the press that was opening a store page; the next press opens its own.
    continuedjumptolink = true;
    // Hiding the page cuts playNotice off before its last step, so the animators are disabled
    // here.
    if (amin) amin->setEnabled(false);
    if (aminnotinternet) aminnotinternet->setEnabled(false);
    moveAboveScreen(showbtnss.get());
    // Has to follow the move above, as it copies the position that move produced.
    if (showbtnss && showbtnssnotinternet) {
        auto* from = showbtnss->GetComponent<engine::UIRect>();
        auto* to = showbtnssnotinternet->GetComponent<engine::UIRect>();
        if (from && to) to->anchoredPosition = from->anchoredPosition;
    }
}

// Its bottom edge a tenth of the screen's height above the top of the screen, its x kept.
void BuyADS::moveAboveScreen(engine::GameObject* element) {
    auto* rect = element ? element->GetComponent<engine::UIRect>() : nullptr;
    if (!rect) return;
    // The distance is in screen pixels, and dividing by the canvas scale turns it into anchored
    // units. With a height of 1920 the target is 2112; a bottom edge at 192 and a scale of 2 raise
    // y by 960.
    const int target = engine::Screen::height + engine::Screen::height / 10;
    rect->anchoredPosition.y += (static_cast<float>(target) - rect->screenRect().y) / engine::Canvas::scaleFactor();
}
