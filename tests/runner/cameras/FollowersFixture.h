#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "runner/Camerafolow.h"
#include "runner/IkEmty.h"
#include "runner/Perencamera.h"
#include "runner/Playermuving.h"
#include "runner/emty.h"
#include "runner/folow.h"
#include "scene/CameraScene.h"
#include "scene/ChaserScene.h"
#include "scene/RunnerScene.h"
#include "scene/SaveScene.h"
#include "support/GameFixture.h"

// The runner on its start ground with the cameras and the chaser behind it, as the main scene
// builds them, without the track and the game flow.
class FollowersFixture : public GameFixture {
protected:
    void build() {
        world->beginBuild();
        scene::buildSave(*world);
        scene::buildStartGround(*world);
        scene::buildRunner(*world);
        scene::buildCameras(*world);
        scene::buildChaser(*world);
        world->endBuild();
        frames(1);
    }

    Playermuving& runner() { return *Playermuving::player; }
    Perencamera& rig() { return *Perencamera::managerscen; }
    Camerafolow& camera() { return *Camerafolow::camfolowplayer; }
    emty& chaser() { return *emty::emtyplayer; }
    engine::Vector3 runnerAt() { return runner().transform().position(); }
    engine::Vector3 rigAt() { return rig().transform().position(); }
    engine::Vector3 cameraAt() { return camera().transform().position(); }

    // Holds the runner where the test puts it: physics no longer moves it, the frame step still
    // carries it forward during a run.
    void pinRunner() { runner().rb->isKinematic = true; }
    void placeRunner(const engine::Vector3& p) { runner().transform().setPosition(p); }

    // The game flow's start of a first run: the run begins at the slow start speed.
    void beginRun(float speed = 5) {
        Playermuving::isplay = true;
        Playermuving::speedmuving = speed;
    }
    // The rig's start animation is over: the run's start operation.
    void startRun() { rig().playallgame(); }
};
