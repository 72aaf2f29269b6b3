/*
 * Drives a copy of the angles read once in Start(), so later outside changes to the local rotation
 * are overwritten.
 */
#include "decor/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotate::Start() { angle = transform().localEulerAngles(); }

void Rotate::Update() {
    angle.y += kDegreesPerSecond * engine::Time::deltaTime;
    transform().setLocalEulerAngles(angle);
}
