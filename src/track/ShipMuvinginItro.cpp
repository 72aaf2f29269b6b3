/*
 * Rolls a train along its own z axis, its direction set by object name, and wraps it by world x:
 * 10.5 becomes -89.5.
 */
#include "track/ShipMuvinginItro.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ShipMuvinginItro::Awake() {
    if (gameObject().name == "Shipmuvingright") speed = -10;
    if (gameObject().name == "Shipmuvingleft") speed = 10;
}

void ShipMuvinginItro::Update() {
    transform().Translate({0, 0, speed * engine::Time::deltaTime}, engine::Space::Self);
    const engine::Vector3 at = transform().position();
    if (at.x >= 10) transform().setPosition({at.x - 100, at.y, at.z});
}
