/*
 * Update recognises press, release, press through alow and alow1, timed on its own clock, and
 * leaves the hoverboard itself to a coroutine on the runner. The clock stands still while a board
 * is ridden.
 */
#include "runner/input.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "runner/Playermuving.h"
#include "track/Manageritem.h"
#include "ui/UImanager.h"

void input::Update() {
    Playermuving* runner = Playermuving::player.get();
    if (!runner || !Playermuving::isplay || Manageritem::van) return;
    const float dt = engine::Time::deltaTime;
    delaytimerforitemvan += dt;
    const engine::Vector3 p = runner->transform().position();
    if (Manageritem::baycoin || p.y >= 11 || p.z <= -2 || !UImanager::getvan || dt == 0) return;
    const bool pressed = engine::Input::GetMouseButtonDown();
    if (pressed && alow == 0) {
        alow = 1;
        lasttimer = delaytimerforitemvan;
    }
    if (engine::Input::GetMouseButtonUp() && alow1 == 0) alow1 = 1;
    if (pressed && alow == 1 && alow1 == 1) {
        secontme = delaytimerforitemvan;
        // A first press at 5.00 and a second at 5.15 are 0.15 apart, within 0.201. A slower second
        // press starts nothing, yet still leads to the reset below.
        if (delaytimerforitemvan - lasttimer <= window + slack && !Manageritem::baycoin) StartCoroutine(inthevanite());
        StartCoroutine(delayclicagain());
    }
}

engine::Coroutine input::inthevanite() {
    co_await engine::seconds(0.001f);
    // The runner is looked up again because it may have gone during the wait.
    if (Playermuving* runner = Playermuving::player.get()) runner->StartCoroutine(runner->delayfordestroiitemmain());
}

engine::Coroutine input::delayclicagain() {
    co_await engine::seconds(1);
    alow = 0;
    alow1 = 0;
}
