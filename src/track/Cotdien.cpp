/*
 * Adds up frame time and switches the lamp whenever half a second has gathered.
 */
#include "track/Cotdien.h"

#include "engine/core/Time.h"

void Cotdien::Awake() { Child = gameObject().FindChild("cd"); }

void Cotdien::Update() {
    time += engine::Time::deltaTime;
    if (time < 0.5f) return;
    time = 0;
    if (Child) Child->SetActive(onoff);
    onoff = !onoff;
}
