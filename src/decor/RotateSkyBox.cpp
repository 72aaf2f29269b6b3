/*
 * Computes the angle afresh from total game time, so no rounding error accumulates.
 */
#include "decor/RotateSkyBox.h"

#include "engine/core/Time.h"

void RotateSkyBox::Update() {
    if (myMatSky) myMatSky->SetFloat("_Rotation", static_cast<float>(engine::Time::time) * speed);
}
