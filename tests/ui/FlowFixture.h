#pragma once
#include <gtest/gtest.h>

#include "ads/GDPRManager.h"
#include "engine/core/GameObject.h"
#include "engine/store/SettingsStore.h"
#include "runner/Playermuving.h"
#include "save/managerdata.h"
#include "support/GameFixture.h"
#include "ui/UImanager.h"

// The whole game scene on a fresh store, with shortcuts to the game flow's screens and the
// moments of a run.
class FlowFixture : public GameFixture {
protected:
    UImanager& ui() { return *world->findObjectOfType<UImanager>(); }
    managerdata& save() { return *managerdata::manager; }

    template <class T>
    static bool shown(const engine::Ref<T>& element) {
        if constexpr (std::is_base_of_v<engine::GameObject, T>) {
            return element && element->activeInHierarchy();
        } else {
            return element && element->gameObject().activeInHierarchy();
        }
    }

    // The scene loaded and started, before the loading screen has run. A returning player has
    // answered the consent question; on a first launch its dialog stops the game until answered.
    void loadShort(bool consented = true) {
        if (consented) engine::Store().SetInt(GDPRManager::consentKey(), 1);
        loadMainScene();
        ui().DevMode = true;
        frames(1);
    }
    // The main menu after the short loading screen.
    void toMenu() {
        loadShort();
        ASSERT_GT(framesUntil([&] { return shown(ui().panelmain) && !shown(ui().paneloading); }), 0);
    }
    // A run started from the menu's play button, up to the moment the runner runs.
    void startRun() {
        ui().play();
        ASSERT_GT(framesUntil([] { return Playermuving::isplay; }), 0);
    }
    // What the crash does to the game flow: the runner stops and the loss is reported.
    void crash(int score, int coins) {
        Playermuving::isplay = false;
        UImanager::coinmuving = score;
        UImanager::coin = coins;
        ui().Lost();
    }
    // Frames until the revive window is open (the countdown has begun).
    void untilWindowOpen() {
        ASSERT_GT(framesUntil([&] { return shown(ui().panelseleckey); }), 0);
    }
    // Frames until the countdown bar shows `value`.
    void untilBar(float value) {
        ASSERT_GT(framesUntil([&] { return ui().timerforkey->value == value; }), 0);
    }
    void setKeys(int keys) { save().savekey(keys - save().getkey()); }
};
