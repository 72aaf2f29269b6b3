#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "engine/runtime/Runtime.h"

// The free-coins page of the shop. Its tiles show other games of the studio with an amount of
// coins: a press checks that the device is online, opens the game's store page and pays the
// coins a moment later; offline, a "no connection" notice comes up instead. The page also has
// an information banner, a video button that only checks the connection, and a login offer.
class BuyADS : public engine::Component {
public:
    static inline engine::Instance<BuyADS> Instance;
    static void ResetClassWide() { Instance = nullptr; }
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    // Scene editor.
    engine::Ref<engine::Button> showbtn;                // the login offer, shown while "alowgetcoin" is 0
    engine::Ref<engine::GameObject> showbtnss;          // moved above the screen offline and when the page goes
    engine::Ref<engine::GameObject> showbtnssnotinternet;  // moved above the screen when the page goes
    engine::Ref<engine::Animator> aminnotinternet;      // the "no connection" notice
    engine::Ref<engine::Text> Information;              // the information banner's text
    engine::Ref<engine::Animator> amin;                 // the information banner
    engine::Ref<engine::GameObject> shopearm;           // the shop's free-coins page
    std::vector<engine::Ref<engine::GameObject>> lisapp;  // the tiles
    engine::Ref<engine::Text> GetEarm;                  // the login offer's text
    engine::Ref<engine::Text> textkey, texcoin;         // the balances the page shows

    void Awake() override;
    void OnDisable() override;

    // A tile: first its coin amount, then its store address.
    void Getvaluue(const engine::Ref<engine::Text>& value);
    void jumptolink(std::string Geturl);
    void Earm_tovide();
    void StartAddcoinToLogFacebook(std::string value);
    void Showtxt(bool alow);
    void showText();
    void WhatFBlog();
    void GetLisGame();

    // While false a tile press opens nothing (a store page is being opened).
    bool mayOpenStorePage() const { return continuedjumptolink; }
    bool mayPressTiles() const { return alow; }

private:
    engine::Coroutine openStorePage(std::string url);
    engine::Coroutine delayjumtolink();
    engine::Coroutine checkVideo();
    engine::Coroutine informationBanner(std::string value);
    // Both the "no connection" notice and the information banner come up and go this way.
    engine::Coroutine playNotice(engine::Ref<engine::Animator> notice);
    // The balances, written on this page or through the shop, wherever the runner stands.
    void refreshBalances();
    static void moveAboveScreen(engine::GameObject* element);

    std::string valuecoin;
    bool continuedjumptolink = true;
    bool alow = true;
};
