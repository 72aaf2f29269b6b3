#include "runner/Perencamera.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsStore.h"
#include "runner/Camerafolow.h"
#include "runner/Playermuving.h"
#include "runner/emty.h"
#include "track/Manageritem.h"
#include "track/mapitro.h"
#include "ui/UImanager.h"

using engine::Coroutine;
using engine::Vector3;
using engine::math::Lerp;

namespace {

// A wait this short lasts until the next frame in which engine time moves.
constexpr float kFrame = 0.001f;
// The end-of-run follow lasts about as long as the results take to come up.
constexpr int kResultsFollowFrames = 100;

}  // namespace

void Perencamera::ResetClassWide() {
    managerscen = nullptr;
    heightDamping = 2;
    heightDamping2 = 3;
    isfolowwenstartnew = false;
}

void Perencamera::Awake() {
    managerscen = this;
    amin = GetComponent<engine::Animator>();
    // The camera follows the runner through every run.
    engine::Coroutine::keepFrames(1, [this] { return folowTaget(); });
    alow = true;
    isfolowwenstartnew = false;
    isfolowsoll = true;
    distance = 5;
    heightDamping2 = 3;
}

void Perencamera::LateUpdate() {
    if (!Playermuving::player || !Playermuving::isplay || !target || !isfolowwenstartnew) return;
    follow();
}

void Perencamera::follow() {
    const Vector3 t = target->transform().position();
    if (!Manageritem::baycoin && !Manageritem::baylongcoin) {
        // Above the ground the rig sets its own height; on the ground the runner's zones decide.
        if (t.y >= 4 && t.y <= 5) {
            height = 3;
        } else if (t.y > 5) {
            height = 2;
        }
    }
    wantedHeight = t.y + height;
    wantedHeight1 = t.x + height1;
    wantedHeight2 = t.z + height2;
    const Vector3 own = transform().position();
    const float dt = engine::Time::deltaTime;
    currentHeight = Lerp(own.y, wantedHeight, heightDamping * dt);
    currentHeight1 = Lerp(own.x, wantedHeight1, heightDamping1 * dt);
    currentHeight2 = Lerp(own.z, wantedHeight2, heightDamping2 * dt);
    const float z = isfolowsoll ? currentHeight2 : t.z - distance;
    transform().setPosition({currentHeight1, currentHeight, z});
}

// ---- the start of a run ----

void Perencamera::playallgame() {
    if (!alow) return;
    height = 3;
    amin = GetComponent<engine::Animator>();
    if (Playermuving* runner = Playermuving::player.get()) runner->intheplaysceenmain();
    if (emty* chaser = emty::emtyplayer.get()) chaser->StartCoroutine(chaser->animationrunplay());
    StartCoroutine(delaydisball());
    StartCoroutine(checkstart());
    alow = false;
}

Coroutine Perencamera::delaydisball() {
    // A device that has not finished the tutorial plays its first runs slower.
    engine::Time::timeScale = engine::Store().HasKey("hd") ? 0.8f : 0.6f;
    StartCoroutine(folowTaget());
    UImanager::coinforuplv = 1000;
    co_await engine::seconds(1.5f);
    if (amin) amin->setEnabled(false);
    alow = true;
}

Coroutine Perencamera::checkstart() {
    isfolowwenstartnew = true;
    co_return;
}

Coroutine Perencamera::folowTaget() {
    Playermuving* runner = Playermuving::player.get();
    if (runner && runner->transform().position().z >= 10) {
        // A restart along the track: pull back and dolly in to the running distance.
        runner->transform().Translate({0, 0, -5}, engine::Space::World);
        // The new run's score counts from here, where it starts.
        runner->savethetranformcheckformuvingvoin = runner->transform().position().z;
        transform().Translate({0, 0, -7}, engine::Space::World);
        distance = 15;
        for (int i = 0; i < 100; ++i) {
            distance -= 0.1f;
            co_await engine::seconds(kFrame);
        }
        co_return;
    }
    // A start at the beginning of the track: the runner speeds up from the slow start (which
    // also unlocks steering) while the rig's soft follow stiffens until it goes rigid.
    for (int i = 0; i < 100; ++i) {
        if (Playermuving::speedmuving <= 15) Playermuving::speedmuving += 1;
        if (heightDamping2 <= 25) {
            heightDamping2 += 1;
            if (heightDamping2 == 20) {
                isfolowsoll = false;
                heightDamping2 = 20;
                co_return;
            }
        }
        co_await engine::seconds(kFrame);
    }
}

Coroutine Perencamera::delayfolowcameradie() {
    for (int i = 0; i < kResultsFollowFrames; ++i) {
        if (Playermuving::isplay) co_return;
        if (target) follow();
        Camerafolow* camera = Camerafolow::camfolowplayer.get();
        if (camera && camera->folowtofly)
            camera->transform().setPosition(camera->folowtofly->transform().position());
        co_await engine::seconds(kFrame);
    }
}

// ---- flights ----

void Perencamera::GetItemFly() { heightDamping = 1; }

void Perencamera::DeleteIItemFly() { StartCoroutine(delay()); }

Coroutine Perencamera::delay() {
    co_await engine::seconds(2);
    heightDamping = 5;
}

void Perencamera::ShowEffcts(bool value) {
    if (EffctsFly) EffctsFly->SetActive(value);
}

// ---- called from the rig's start animation ----

void Perencamera::locktheagain() {
    if (amin) amin->SetBool("again", false);
}

void Perencamera::HidemapItro() {
    if (mapitro* intro = mapitro::instance.get()) intro->HidemapItro();
}

void Perencamera::OpenUIAnimation() {
    if (!UImanager::uimanager) return;
    if (auto* animator = UImanager::uimanager->GetComponent<engine::Animator>()) animator->setEnabled(true);
}
