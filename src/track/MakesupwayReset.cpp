/*
 * Puts the track back in order after a crash, with or without a restart of play. Both Muvingback
 * coroutines shift the obstacle groups by muving, switch them off, have clearahead renew what lies
 * ahead, and finally let runneron reposition the runner. The first leaves isplay false, the second
 * sets it true again.
 */
#include "engine/core/Transform.h"
#include "runner/Playermuving.h"
#include "track/Makesupway.h"

using engine::Coroutine;
using engine::GameObject;
using engine::Vector3;

Coroutine Makesupway::Delaydestroi() {
    for (auto& object : hidecoin)
        if (object) object->SetActive(false);
    co_await engine::nextFrame();
    for (auto& coin : ManagerAllcoin) GameObject::Destroy(coin.get());
    ManagerAllcoin.clear();
    for (auto& item : ManagerAllitem) GameObject::Destroy(item.get());
    ManagerAllitem.clear();
}

void Makesupway::movegroupsback() {
    for (auto& object : allemty)
        if (object) object->transform().setPosition(object->transform().position() + Vector3(0, 0, muving));
}

void Makesupway::clearahead() {
    StartCoroutine(Delaydestroi());
    randumtheemty();
    if (MapHowToPlay) MapHowToPlay->SetActive(false);
    // Takes the runner's z before runneron may move it, since both callers run clearahead first.
    if (Playermuving* runner = Playermuving::player.get())
        StartCoroutine(CreateCoinWenDie(runner->transform().position().z + 16));
}

void Makesupway::runneron(float past) {
    Playermuving* runner = Playermuving::player.get();
    if (!runner) return;
    runner->StartCoroutine(runner->backtotruposison());
    if (!Map4) return;
    // A runner put back inside the quiet piece's tunnel mouth goes on from well inside it.
    const float quiet = Map4->transform().position().z;
    const Vector3 at = runner->transform().position();
    // With Map4 at 300, a runner at 320 goes to 385 for past = 85; one at exactly 300 or 390
    // stays.
    if (at.z > quiet && at.z < quiet + 90) runner->transform().setPosition({0, at.y, quiet + past});
}

Coroutine Makesupway::MuvingbackAllemtyWendie() {
    Playermuving::isplay = false;
    co_await engine::nextFrame();
    movegroupsback();
    Enable();
    clearahead();
    runneron(85);
}

Coroutine Makesupway::MuvingbackAllemtyWenhaveitemVan(bool checkvan) {
    // Further calls are dropped until allowbackagain reopens the gate, about 0.42 s after entry
    // (0.02 + 0.2 + 0.2), so the groups are not shifted twice for one hit.
    if (!alowback) co_return;
    alowback = false;
    if (!checkvan) Playermuving::isplay = false;
    co_await engine::seconds(0.02f);
    movegroupsback();
    co_await engine::seconds(0.2f);
    Enable();
    Playermuving::isplay = true;
    clearahead();
    StartCoroutine(allowbackagain());
    runneron(90);
}

Coroutine Makesupway::allowbackagain() {
    co_await engine::seconds(0.2f);
    alowback = true;
    Playermuving::isplay = true;
}
