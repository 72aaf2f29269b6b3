// The shop of upgrades and consumables, the main menu's hoverboard box and the in-run headstart
// button. Coins buy a level of one of the four timed power-ups (each level makes it last 3 s
// longer), hoverboards, mystery boxes opened at once, and headstarts spent in a run.
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/store/SettingsStore.h"
#include "runner/Perencamera.h"
#include "runner/Playermuving.h"
#include "save/managerdata.h"
#include "track/Makesupway.h"
#include "track/Manageritem.h"
#include "ui/UImanager.h"

namespace {

using Getter = int (managerdata::*)() const;
using Adder = void (managerdata::*)(int);

// One purchase: the coins go and the goods come in the same step, one commit of the store.
// With too few coins nothing is written. `add` may be null for goods that are not kept (a
// mystery box is opened at once).
bool purchase(managerdata& data, int price, Adder add, int amount) {
    if (data.Getcoin() < price) return false;
    engine::StoreTransaction payment;
    data.savecoin(-price);
    if (add) (data.*add)(amount);
    return true;
}

engine::GameObject* child(engine::Image* tile, const char* name) {
    return tile ? tile->gameObject().FindChild(name) : nullptr;
}

template <class T>
T* childComponent(engine::Image* tile, const char* name) {
    engine::GameObject* go = child(tile, name);
    return go ? go->GetComponent<T>() : nullptr;
}

void showChild(engine::Image* tile, const char* name, bool shown) {
    if (engine::GameObject* go = child(tile, name)) go->SetActive(shown);
}

// What a tile offers: its price, greyed under a veil "Short" while the coins do not reach it,
// or the mark "Max" instead of a purchase once the top level is reached.
void markOffer(engine::Image* tile, int price, int coins, bool top) {
    showChild(tile, "Max", top);
    showChild(tile, "Buy", !top);
    showChild(tile, "txtseo", !top);
    showChild(tile, "Short", !top && coins < price);
}

engine::Animator* animatorOf(engine::Image* tile) { return tile ? tile->GetComponent<engine::Animator>() : nullptr; }

}  // namespace

// ---- the shop ----

void UImanager::onpenshop() {
    loaditem();
    show(shoppanel, true);
    show(panel_Earm_Coin, false);
    show(panel_main_shop, true);
    showShopBalances();
    if (managerdata* data = managerdata::manager.get()) {
        write(counHoverboard, "You have " + std::to_string(data->getvan()));
        write(showyouhaveHeadstar, "You have" + std::to_string(data->GetFly()));
    }
}

void UImanager::onpenshopEarm() {
    write(showtextog_facebook, engine::Store().GetInt("alowgetcoin") == 1 ? "You got" : "Login to get coins");
    onpenshop();
    show(panel_Earm_Coin, true);
    show(panel_main_shop, false);
}

void UImanager::CloseShop() {
    show(shoppanel, false);
    // Back on the menu the balances are what the purchases left.
    showMenuBalances();
}

void UImanager::showShopBalances() {
    managerdata* data = managerdata::manager.get();
    if (!data) return;
    write(txtkeyinshop, data->getkey());
    write(txtcoininshop, data->Getcoin());
    const int coins = data->Getcoin();
    markOffer(imgHoverboard.get(), kHoverboardPrice, coins, false);
    markOffer(MysteryBox.get(), kMysteryBoxPrice, coins, false);
    markOffer(imgheadstart.get(), kHeadstartPrice, coins, false);
    // The upgrade tiles' veils follow the coins too, at each tile's own price.
    for (const auto& [tile, level] : {std::pair{imgjetpack.get(), &managerdata::GetDataItemFly},
                                      std::pair{imgSuperSneakers.get(), &managerdata::GetDataItemGiay},
                                      std::pair{imgSuperMagnet.get(), &managerdata::GetDataItemMagnet},
                                      std::pair{imgX2Coin.get(), &managerdata::GetDataItemX2}}) {
        const int lv = (data->*level)();
        markOffer(tile, managerdata::Getprice(lv), coins, lv >= kTopLevel);
    }
}

void UImanager::loaditem() {
    managerdata* data = managerdata::manager.get();
    if (!data) return;
    for (const auto& [tile, level] : {std::pair{imgjetpack.get(), &managerdata::GetDataItemFly},
                                      std::pair{imgSuperSneakers.get(), &managerdata::GetDataItemGiay},
                                      std::pair{imgSuperMagnet.get(), &managerdata::GetDataItemMagnet},
                                      std::pair{imgX2Coin.get(), &managerdata::GetDataItemX2}}) {
        const int lv = (data->*level)();
        loadatherimg(tile, lv, managerdata::Getprice(lv));
    }
}

void UImanager::loadatherimg(engine::Image* img, int valuelv, int valueprice) {
    jetpackslider = childComponent<engine::Slider>(img, "Slider");
    gettx = childComponent<engine::Text>(img, "txtseo");
    // The bar's range is the scene's; a level above it fills the bar and is stored all the same.
    if (jetpackslider) jetpackslider->value = static_cast<float>(valuelv);
    write(gettx, valueprice);
    showShopBalances();
}

void UImanager::buyUpgrade(Getter level, Adder raise, engine::Image* tile) {
    managerdata* data = managerdata::manager.get();
    if (!data) return;
    const int lv = (data->*level)();
    // The last level is the top one: from there on nothing is sold.
    if (lv >= kTopLevel) return;
    if (!purchase(*data, managerdata::Getprice(lv), raise, 1)) return;
    loadatherimg(tile, lv + 1, managerdata::Getprice(lv + 1));
}

void UImanager::BuyitemJetpack() {
    buyUpgrade(&managerdata::GetDataItemFly, &managerdata::SaveDataItemFly, imgjetpack.get());
}
void UImanager::BuyitemSuperSneakers() {
    buyUpgrade(&managerdata::GetDataItemGiay, &managerdata::SaveDataItemGiay, imgSuperSneakers.get());
}
void UImanager::BuyitemSuperMagnet() {
    buyUpgrade(&managerdata::GetDataItemMagnet, &managerdata::SaveDataItemMagnet, imgSuperMagnet.get());
}
void UImanager::BuyitemX2() { buyUpgrade(&managerdata::GetDataItemX2, &managerdata::SaveDataItemX2, imgX2Coin.get()); }

void UImanager::ClicBuyHoverboardInShop() {
    managerdata* data = managerdata::manager.get();
    if (!data || !purchase(*data, kHoverboardPrice, &managerdata::savevan, 1)) return;
    showShopBalances();
    write(counHoverboard, "You have : " + std::to_string(data->getvan()));
}

void UImanager::ClicBuyMysteryBox() {
    managerdata* data = managerdata::manager.get();
    if (!data || !purchase(*data, kMysteryBoxPrice, nullptr, 0)) return;
    showShopBalances();
    // Closing the box comes back here rather than to the results.
    buyitemboxintheshop = true;
    show(panelbox, true);
}

void UImanager::ClicBuyHesdstart() {
    managerdata* data = managerdata::manager.get();
    if (!data || !purchase(*data, kHeadstartPrice, &managerdata::SaveFly, 1)) return;
    showShopBalances();
    write(showyouhaveHeadstar, "You have : " + std::to_string(data->GetFly()));
}

// ---- tile focus ----

void UImanager::setanimation(engine::Image* animation) {
    if (engine::Animator* enlarged = layoutamin.get()) {
        enlarged->SetBool("close", true);
        enlarged->SetBool("open", false);
    }
    layoutamin = animatorOf(animation);
    if (engine::Animator* tapped = layoutamin.get()) {
        tapped->SetBool("open", true);
        tapped->SetBool("close", false);
    }
}

void UImanager::ClicItemJetpack() { setanimation(imgjetpack.get()); }
void UImanager::ClicItemSuperSneakers() { setanimation(imgSuperSneakers.get()); }
void UImanager::ClicItemSuperMagnet() { setanimation(imgSuperMagnet.get()); }
void UImanager::ClicItemX2() { setanimation(imgX2Coin.get()); }
void UImanager::OpenBigMenuHoverboard() { setanimation(imgHoverboard.get()); }
void UImanager::OpenBigMenuMysteryBox() { setanimation(MysteryBox.get()); }
void UImanager::OpenBigMenuHeadstart() { setanimation(imgheadstart.get()); }

// ---- the main menu's hoverboard box ----

void UImanager::openbuyvan() { show(showbuyvaninthemain, true); }

void UImanager::closebuyvan() { show(showbuyvaninthemain, false); }

void UImanager::clicthebtnbuyvan() {
    managerdata* data = managerdata::manager.get();
    if (!data || !purchase(*data, kHoverboardPrice, &managerdata::savevan, 1)) return;
    showMenuBalances();
}

// ---- the headstart button in a run ----

void UImanager::enableHeadstart(bool enabled) {
    if (!btnitemfly) return;
    if (auto* image = btnitemfly->GetComponent<engine::Image>()) image->setEnabled(enabled);
    btnitemfly->setEnabled(enabled);
}

void UImanager::showitembuyflylong() {
    const int owned = managerdata::manager ? managerdata::manager->GetFly() : 0;
    if (owned > 0) {
        show(btnitemfly, true);
        if (Playermuving::player && Playermuving::player->transform().position().z > 10) enableHeadstart(true);
    } else {
        show(btnitemfly, false);
    }
    write(CountItemFly, owned);
}

engine::Coroutine UImanager::timerforshowbtnitem() {
    co_await engine::seconds(3);
    show(btnitemfly, false);
}

void UImanager::ClicOnFly() {
    if (!delayforgetitemfly || !Playermuving::isplay) return;
    managerdata* data = managerdata::manager.get();
    Playermuving* runner = Playermuving::player.get();
    // A headstart needs one in the stock and a runner to lift.
    if (!data || data->GetFly() <= 0 || !runner) return;
    if (Perencamera::managerscen) Perencamera::managerscen->ShowEffcts(true);
    delayforgetitemfly = false;
    StartCoroutine(GetFlyItem());
    Manageritem::usingbayitembuy = true;
    if (Makesupway* track = Makesupway::makemap.get())
        track->StartCoroutine(track->createcoinforitemflylong(runner->transform().position().z + 40));
    if (panelshowitem)
        if (auto* holder = panelshowitem->GetComponent<engine::Animator>()) holder->SetBool("clic", true);
    data->SaveFly(-1);
    runner->StartCoroutine(runner->delaydestroiitemlong());
    write(CountItemFly, data->GetFly());
}

engine::Coroutine UImanager::GetFlyItem() {
    co_await engine::seconds(1);
    delayforgetitemfly = true;
}

void UImanager::OnOpenFlyAgain() {
    if (!managerdata::manager || managerdata::manager->GetFly() <= 0 || !panelshowitem) return;
    if (auto* holder = panelshowitem->GetComponent<engine::Animator>()) holder->SetBool("clic", false);
}
