#include "track/coin.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "runner/Playermuving.h"
#include "track/Chekdestroi.h"

void coin::Awake() { StartCoroutine(startspin(engine::Random::Range(0.0f, 1.0f))); }

engine::Coroutine coin::startspin(float after) {
    co_await engine::seconds(after);
    rotaychidcoi = true;
}

void coin::Update() {
    if (rotaychidcoi && rotaychidcoimian) {
        engine::Transform& spinning = rotaychidcoimian->transform();
        spinning.setLocalRotation(spinning.localRotation() * Chekdestroi::spinstep());
    }
    // At the start line (the menu) the coins wait for the run; anywhere else the run is over.
    const Playermuving* runner = Playermuving::player.get();
    if (!Playermuving::isplay && runner && runner->transform().position().z > 10) engine::GameObject::Destroy(&gameObject());
}
