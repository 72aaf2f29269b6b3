#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/GDPRManager.h"
#include "audio/Soundmanager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/store/SettingsStore.h"
#include "runner/Camerafolow.h"
#include "runner/Perencamera.h"
#include "runner/Playermuving.h"
#include "runner/emty.h"
#include "runner/folow.h"
#include "support/GameFixture.h"
#include "track/Makesupway.h"
#include "track/Manageritem.h"
#include "ui/UImanager.h"

// The whole game scene for a returning player (consent given, tutorial done), with the sounds
// started recorded by name. A run is started from the menu's play button; a test then touches
// the runner with scene objects of a given tag, or lets the physics do it.
class CrashFixture : public GameFixture {
protected:
    CrashFixture() {
        engine::AudioSource::setPlayListener([this](const engine::AudioSource& s) { played.push_back(s.gameObject().name); });
    }
    ~CrashFixture() override { engine::AudioSource::setPlayListener({}); }

    void load() {
        engine::Store().SetInt(GDPRManager::consentKey(), 1);
        engine::Store().SetInt("hd", 1);
        loadMainScene();
        ui().DevMode = true;
        frames(1);
    }
    // The scene loaded, a run started from the menu and past its start ramp: the runner at full
    // speed in the middle lane, the chaser close behind.
    void startRun() {
        load();
        ASSERT_GT(framesUntil([&] { return ui().panelmain->activeInHierarchy(); }), 0);
        ui().play();
        ASSERT_GT(framesUntil([] { return Playermuving::isplay && !Perencamera::managerscen->isfolowsoll; }), 0);
    }
    // The run goes on with the runner standing where it is, so only what a test puts there
    // touches it.
    void holdStill() { Playermuving::speedmuving = 0; }

    UImanager& ui() { return *world->findObjectOfType<UImanager>(); }
    Playermuving& runner() { return *Playermuving::player; }
    engine::Vector3 position() { return runner().transform().position(); }
    void placeRunner(const engine::Vector3& p) { runner().transform().setPosition(p); }
    bool anim(const char* name) { return runner().animationPlayer->GetBool(name); }

    // A box with the tag, far below the track so that only the calls of a test make it touch.
    engine::Collider& tagged(const std::string& tag, const std::string& name = "thing") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->tag = tag;
        go->transform().setPosition({0, -100, 0});
        return *go->AddComponent<engine::BoxCollider>();
    }
    static engine::Collision contact(engine::Collider& other) {
        return engine::Collision{&other, &other.gameObject(), {0, 1, 0}, {0, 0, 0}, {0, 0, 0}};
    }
    void enter(const std::string& tag) { runner().OnCollisionEnter(contact(tagged(tag))); }

    int timesPlayed(const std::string& sound) const {
        return static_cast<int>(std::count(played.begin(), played.end(), sound));
    }

    std::vector<std::string> played;
};
