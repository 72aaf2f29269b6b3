/*
 * Schedules its own removal on waking, then grows by speed times the frame's time, so one second
 * adds about 5 per axis.
 */
#include "decor/BollEffcts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void BollEffcts::Awake() { engine::GameObject::Destroy(&gameObject(), kLifetime); }

void BollEffcts::Update() {
    const float grow = speed * engine::Time::deltaTime;
    transform().setLocalScale(transform().localScale() + engine::Vector3(grow, grow, grow));
    // Its tumble is a fixed step a frame.
    transform().Rotate({5, 5, 5});
}
