// Power-ups on the runner: what each pickup does, and how the sneakers, the magnet, double
// coins, the hoverboard and the two flights start and end on the runner. Their clocks are the
// timer bars of the game flow.
#include <string>

#include "audio/Soundmanager.h"
#include "engine/core/Show.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "runner/Camerafolow.h"
#include "runner/IKanimation.h"
#include "runner/IkEmty.h"
#include "runner/Perencamera.h"
#include "runner/Playermuving.h"
#include "runner/emty.h"
#include "save/managerdata.h"
#include "track/Makesupway.h"
#include "track/Manageritem.h"
#include "track/Tags.h"
#include "track/TrackLayout.h"
#include "ui/UImanager.h"

using engine::Coroutine;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr int kClimbFrames = 500;  // a climb that cannot reach the flight height gives up

void pickupSound() {
    if (Soundmanager::soundmanager) Soundmanager::soundmanager->Getitemplay();
}

// Takes a pointer to one of UImanager's timer coroutines and starts it on UImanager with 0, so the
// clock belongs to the UI and not to the runner.
void startBar(Coroutine (UImanager::*bar)(int)) {
    if (UImanager* ui = UImanager::uimanager.get()) ui->StartCoroutine((ui->*bar)(0));
}

void dipCamera() {
    if (Camerafolow* camera = Camerafolow::camfolowplayer.get()) camera->StartCoroutine(camera->dowcamwenFly());
}

void chaserGivesUp() {
    if (emty::emtyplayer) emty::emtyplayer->exittheactack();
}

void backshipitem() {
    if (Makesupway::makemap) Makesupway::makemap->Backshipitem();
}

// The runner's own colliders: its capsule and, with `withHead`, the collider of its head.
void setColliders(Playermuving& runner, bool on, bool withHead) {
    if (runner.capsule) runner.capsule->setEnabled(on);
    // Without withHead the head's collider keeps whatever state it had.
    if (!withHead || !runner.head) return;
    if (auto* collider = runner.head->GetComponent<engine::Collider>()) collider->setEnabled(on);
}

// Flights run with mass 0 and no gravity, so height comes from the climb alone; their ends restore
// mass 1 and gravity.
void setBody(Playermuving& runner, float mass, bool gravity) {
    if (!runner.rb) return;
    runner.rb->mass = mass;
    runner.rb->useGravity = gravity;
}

void animate(Playermuving& runner, const char* name, bool value) {
    if (runner.animationPlayer) runner.animationPlayer->SetBool(name, value);
}

void showShoes(Playermuving& runner, bool visible) {
    // The figures are posed before the shoes appear, so the shoes show up on an up-to-date pose;
    // hiding them needs no such step.
    if (visible) runner.poseFigures();
    show(runner.giayleft, visible);
    show(runner.giayrigh, visible);
}

void showChecks(Playermuving& runner, bool visible) {
    show(runner.Rightcheck, visible);
    show(runner.LeftCheck, visible);
}

// The board goes: the model turns back to where it faced when the board came and, at the
// board's own end, steps down off it.
void endBoard(Playermuving& runner, bool stepDown) {
    if (runner.playermodol) {
        runner.playermodol->transform().setEulerAngles(runner.gocquay);
        if (stepDown) runner.playermodol->transform().Translate({0, -0.8f, 0}, engine::Space::World);
    }
    // The flag and the animation are cleared even when there is no model to turn.
    Manageritem::van = false;
    animate(runner, "van", false);
    runner.SetVan(false);
}

void setHeight(Playermuving& runner, float y) {
    Vector3 p = runner.transform().position();
    p.y = y;
    runner.transform().setPosition(p);
}

}  // namespace

// ---- pickups ----

bool Playermuving::OnPickup(GameObject& item) {
    const std::string& tag = item.tag;
    // Read before the pickup is destroyed. The coin trail is requested ahead of the pickup: for
    // one at z 200, from 240 for the short flight and 250 for the long one.
    const float z = item.transform().position().z;
    if (tag == tags::kIteamgiay) {
        GetGiay();
        GameObject::Destroy(&item);
        startBar(&UImanager::delayslideritemgiay);
    } else if (tag == tags::kX2coin) {
        StartCoroutine(EffectWenHavaeItem());
        pickupSound();
        GameObject::Destroy(&item);
        startBar(&UImanager::delayslideritemx2);
    } else if (tag == tags::kNamcham) {
        GetIkmagnet();
        GameObject::Destroy(&item);
        startBar(&UImanager::delayslideritemhut);
    } else if (tag == tags::kBay) {
        // A short flight cannot start during a flight or in the 2 s after one: the pickup stays.
        if (!allowcall) return true;
        GameObject::Destroy(&item);
        StartCoroutine(EffectWenHavaeItem());
        if (IKanimation::IKMAGNET) IKanimation::IKMAGNET->SetIKBay();
        IKanimation::iklegth1 = 1;
        IKanimation::iklegth = 1;
        pickupSound();
        // Stops any jump or lane change in progress, so its speed does not add to the climb, which
        // moves the transform directly.
        if (rb) rb->velocity = {0, 0, 0};
        allowcall = false;
        StartCoroutine(delaydestroiitem());
        if (Makesupway* track = Makesupway::makemap.get()) track->StartCoroutine(track->creacoinforitemfly(z + 40));
        // Marks a short flight under way; a jetpack picked up meanwhile reads this to take the
        // flight over.
        Manageritem::baycoin = true;
    } else if (tag == tags::kHopqua) {
        StartCoroutine(EffectWenHavaeItem());
        pickupSound();
        // The burst copies the box's place and rotation, so it is created before the box is
        // destroyed.
        GameObject::Instantiate(boxeffct, item.transform().position(), item.transform().rotation());
        Manageritem::box = true;
        GameObject::Destroy(&item);
    } else if (tag == tags::kKey) {
        pickupSound();
        StartCoroutine(EffectWenHavaeItem());
        if (managerdata::manager) managerdata::manager->savekey(1);
        GameObject::Destroy(&item);
    } else if (tag == tags::kBaycao) {
        animate(*this, "van", false);
        if (Makesupway* track = Makesupway::makemap.get())
            track->StartCoroutine(track->createcoinforitemflylong(z + 50));
        // The jetpack takes over from a short flight at once, without waiting for its trail.
        if (Manageritem::baycoin) {
            Manageritem::baycoin = false;
            if (IKanimation::IKMAGNET) IKanimation::IKMAGNET->Deleteikbay();
            animate(*this, "bay", false);
            // Mass returns to 1 but gravity stays off, so the runner does not sink before the long
            // flight's coroutine takes over the body.
            setBody(*this, 1, false);
            show(baycao, false);
        }
        StartCoroutine(EffectWenHavaeItem());
        pickupSound();
        // Blocks short-flight pickups until the flight ends. The jetpack itself does not test this
        // flag, which is why it can replace a short flight.
        allowcall = false;
        GameObject::Destroy(&item);
        StartCoroutine(delaydestroiitemlong());
    } else if (tag == tags::kVan) {
        StartCoroutine(EffectWenHavaeItem());
        pickupSound();
        // The board goes into the stock first, because delayfordestroiitemmain rides one taken
        // from there.
        if (managerdata::manager) managerdata::manager->savevan(1);
        StartCoroutine(delayfordestroiitemmain());
        GameObject::Destroy(&item);
    } else {
        // An unknown tag changes nothing and leaves the object in place.
        return false;
    }
    return true;
}

Coroutine Playermuving::EffectWenHavaeItem() {
    show(itemeffct, true);
    co_await engine::seconds(0.6f);
    show(itemeffct, false);
}

// ---- sneakers, magnet and the ends of the timed power-ups ----

void Playermuving::GetGiay() {
    StartCoroutine(EffectWenHavaeItem());
    pickupSound();
    // The feet stay almost level while the top drops: the standing capsule spans y -0.965 to 0.805
    // around the runner, the low one -0.95 to 0.05.
    setCapsuleShape(lowShape);
    animate(*this, "rungiay", true);
    showShoes(*this, true);
}

void Playermuving::GetIkmagnet() {
    StartCoroutine(EffectWenHavaeItem());
    pickupSound();
    IKanimation::iklegth = 1;
    if (IKanimation::IKMAGNET) IKanimation::IKMAGNET->SetIKnamCham();
    show(magnet, true);
    show(magnet1, true);
    show(magnet2, true);
}

// The animator parameter and the effect are named separately. An effect name not listed here turns
// off the parameter alone.
void Playermuving::stopanimationitem(std::string nameitemanimation, std::string nameitem) {
    animate(*this, nameitemanimation.c_str(), false);
    if (nameitem == "van") {
        // The board ran out on its own, so the model steps down 0.8; a flight that takes over
        // calls endBoard without that step.
        endBoard(*this, true);
    } else if (nameitem == "giay") {
        // The capsule stays low until the next roll without sneakers or the next restart.
        Manageritem::giay = false;
        animate(*this, "rungiay", false);
        showShoes(*this, false);
        show(downvan, false);
    } else if (nameitem == "x2coin") {
        Manageritem::x2coin = false;
    } else if (nameitem == "hutcoin") {
        show(magnet, false);
        show(magnet1, false);
        show(magnet2, false);
        IKanimation::iklegth = 0;
        Manageritem::hutcoin = false;
    } else if (nameitem == "jupm") {
        Manageritem::baycoin = false;
    }
}

// At a crash the power-ups' look goes; the flags are the game flow's to clear.
void Playermuving::ExitAllItem() {
    IkEmty::iklegth1 = 0;
    IkEmty::iklegth = 0;
    IKanimation::iklegth = 0;
    // Hides the objects without touching the flags in Manageritem, so code that reads those flags
    // still sees the power-ups as running.
    for (const auto& look : {magnet, magnet1, magnet2, baycaodai, baycao, giayleft, giayrigh}) show(look, false);
    SetVan(false);
}

// ---- the short flight ----

Coroutine Playermuving::delaydestroiitem() {
    if (Perencamera::managerscen) Perencamera::managerscen->GetItemFly();
    showChecks(*this, false);
    // Both colliders are off during the climb so that roofs and obstacles cannot stop it; they
    // return once the flight height is reached.
    setColliders(*this, false, true);
    show(baycao, true);
    setBody(*this, 0, false);
    animate(*this, "bay", true);
    animate(*this, "down", false);
    chaserGivesUp();
    Camerafolow::speed = 4;
    if (Manageritem::van) endBoard(*this, false);
    // Only the look goes. The sneaker flag stays set, and exitdelaydestroiitem uses it to bring
    // the shoes back after landing.
    if (Manageritem::giay) showShoes(*this, false);
    if (transform().position().y >= 4) dipCamera();
    int i = 0;
    co_await engine::seconds(0.001f);
    for (;;) {
        // Tested before each step, so a runner already high enough does not climb further. The
        // height is then set exactly, which removes the overshoot of the last step.
        if (transform().position().y >= track::kFlightHeight) {
            if (Perencamera::managerscen) Perencamera::managerscen->DeleteIItemFly();
            if (rb) rb->velocity = {0, 0, 0};
            setHeight(*this, track::kFlightHeight);
            setColliders(*this, true, true);
            break;
        }
        // A rise of 7 units per second of engine time: a step of 0.02 s lifts the runner by 0.14.
        transform().Translate({0, 7 * engine::Time::deltaTime, 0}, engine::Space::World);
        if (++i >= kClimbFrames) break;
        co_await engine::seconds(0.001f);
    }
    // The faster camera setting stays for one second after the climb.
    co_await engine::seconds(1);
    Camerafolow::speed = 1;
}

Coroutine Playermuving::exitdelaydestroiitem() {
    backshipitem();
    // Keeps the runner within the outer lanes until a contact below height 5 clears it in
    // OnCollisionEnter.
    delayleftright = true;
    showChecks(*this, true);
    if (IKanimation::IKMAGNET) IKanimation::IKMAGNET->Deleteikbay();
    animate(*this, "bay", false);
    // If a jetpack has started meanwhile, the body keeps its flight settings; restoring gravity
    // here would pull the runner out of the long flight.
    if (!Manageritem::baylongcoin) setBody(*this, 1, true);
    show(baycao, false);
    co_await engine::seconds(0.001f);
    // Sneakers hidden at the start of the flight come back if their time has not run out.
    if (Manageritem::giay) {
        animate(*this, "rungiay", true);
        showShoes(*this, true);
    }
    co_await engine::seconds(1);
    // Short-flight pickups can be taken again about one second after this ending began.
    allowcall = true;
    co_await engine::seconds(1);
}

// ---- the long flight (jetpack) ----

Coroutine Playermuving::delaydestroiitemlong() {
    setColliders(*this, false, false);
    showChecks(*this, false);
    Manageritem::baylongcoin = true;
    animate(*this, "van", false);
    SetFLyLong(true);
    animate(*this, "flylong", true);
    animate(*this, "down", false);
    setBody(*this, 0, false);
    if (Manageritem::van) endBoard(*this, false);
    if (Manageritem::giay) {
        // Unlike the short flight, this one ends the sneakers for good: with the flag cleared,
        // they do not come back on landing.
        Manageritem::giay = false;
        showShoes(*this, false);
    }
    if (transform().position().y >= 4) dipCamera();
    chaserGivesUp();
    if (rb) rb->velocity = {0, 0, 0};
    Camerafolow::speed = 4;
    if (Perencamera::managerscen) Perencamera::managerscen->ShowEffcts(true);
    // The high damping value applies to the climb alone and goes back to 2 after the loop, whether
    // the height was reached or the climb gave up.
    Perencamera::heightDamping = 100;
    speedmuving = 30;
    int i = 0;
    co_await engine::seconds(0.0005f);
    for (;;) {
        // Repeated every round, so a board shown by another coroutine during the climb is hidden
        // again.
        SetVan(false);
        animate(*this, "van", false);
        if (transform().position().y >= track::kFlightHeight) {
            // The flight's clock starts only at full height, so the climb does not use up flying
            // time.
            startBar(&UImanager::delayslideritembay);
            if (Perencamera::managerscen) Perencamera::managerscen->DeleteIItemFly();
            speedmuving = 30;
            setHeight(*this, track::kFlightHeight);
            setColliders(*this, true, true);
            if (rb) rb->velocity = {0, 0, 0};
            break;
        }
        // 20 units per second against 7 for the short flight: a step of 0.02 s lifts the runner by
        // 0.4.
        transform().Translate({0, 20 * engine::Time::deltaTime, 0}, engine::Space::World);
        if (++i >= kClimbFrames) break;
        co_await engine::seconds(0.001f);
    }
    Perencamera::heightDamping = 2;
    co_await engine::seconds(2);
    Camerafolow::speed = 1;
}

Coroutine Playermuving::exitdelaydestroiitemlong() {
    delayleftright = true;
    animate(*this, "flylong", false);
    backshipitem();
    if (Perencamera::managerscen) Perencamera::managerscen->ShowEffcts(false);
    showChecks(*this, true);
    // Gravity brings the runner down; no code here lowers it step by step.
    setBody(*this, 1, true);
    SetFLyLong(false);
    Manageritem::baylongcoin = false;
    // Forward speed drops from the flight's 30 to the normal 15.
    speedmuving = 15;
    // Set before the wait, so a new short flight is allowed at once.
    allowcall = true;
    co_await engine::seconds(2);
}
