/*
 * Starts each coin spinning after a random wait of up to a second, so neighbours do not turn in
 * step. Update then turns it and removes it after the run.
 */
#include "track/coin.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "runner/Playermuving.h"
#include "track/Chekdestroi.h"

void coin::Awake() { StartCoroutine(startspin(engine::Random::Range(0.0f, 1.0f))); }

engine::Coroutine coin::startspin(float after) {
    co_await engine::seconds(after);
    rotaychidcoi = true;
    spinningSince_ = engine::Time::time;
    if (rotaychidcoimian) restRotation_ = rotaychidcoimian->transform().localRotation();
}

void coin::Update() {
    // The angle comes from the time since the start, not from adding up frames, so undrawn frames
    // cause no drift.
    if (rotaychidcoi && rotaychidcoimian && gameObject().world().drawsPictures())
        rotaychidcoimian->transform().setLocalRotation(restRotation_ * Chekdestroi::turnAfter(engine::Time::time - spinningSince_));
    // At the start line (the menu) the coins wait for the run; anywhere else the run is over.
    const Playermuving* runner = Playermuving::player.get();
    if (!Playermuving::isplay && runner && runner->transform().position().z > 10) engine::GameObject::Destroy(&gameObject());
}
