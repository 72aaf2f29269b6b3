#pragma once
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "runner/Playermuving.h"
#include "scene/RunnerScene.h"
#include "scene/SaveScene.h"
#include "support/GameFixture.h"
#include "track/Manageritem.h"

// The save data, the start ground and the runner, as the main scene builds them; the ground
// and the save data can be left out for cases that must not touch them.
class RunnerFixture : public GameFixture {
protected:
    struct Parts {
        bool save = true;
        bool ground = true;
    };
    Playermuving& build(Parts parts) {
        world->beginBuild();
        if (parts.save) scene::buildSave(*world);
        if (parts.ground) scene::buildStartGround(*world);
        scene::buildRunner(*world);
        world->endBuild();
        return runner();
    }
    Playermuving& build() { return build(Parts{}); }
    Playermuving& runner() { return *Playermuving::player; }
    engine::Vector3 position() { return runner().transform().position(); }

    // A run at full speed, `z` units down the track and settled on the ground.
    void startRun(float z = 5, float timeScale = 1) {
        Playermuving& pm = runner();
        pm.transform().setPosition({0, 0.8f, z});
        frames(10);
        engine::Time::timeScale = timeScale;
        Playermuving::speedmuving = 15;
        Playermuving::isplay = true;
    }
    void standStill() { Playermuving::isplay = false; }
    void start(engine::Coroutine (Playermuving::*command)()) {
        Playermuving& pm = runner();
        pm.StartCoroutine((pm.*command)());
    }
};
