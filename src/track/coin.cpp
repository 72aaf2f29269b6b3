#include "track/coin.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "runner/Playermuving.h"

void coin::Awake() { StartCoroutine(startspin(engine::Random::Range(0.0f, 1.0f))); }

engine::Coroutine coin::startspin(float after) {
    co_await engine::seconds(after);
    rotaychidcoi = true;
}

void coin::Update() {
    if (rotaychidcoi && rotaychidcoimian)
        rotaychidcoimian->transform().Rotate({0, 150 * engine::Time::deltaTime, 0});
    // At the start line (the menu) the coins wait for the run; anywhere else the run is over.
    const Playermuving* runner = Playermuving::player.get();
    if (!Playermuving::isplay && runner && runner->transform().position().z > 10) engine::GameObject::Destroy(&gameObject());
}
