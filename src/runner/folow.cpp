#include "runner/folow.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using engine::math::Clamp;
using engine::math::Lerp;

void folow::ResetClassWide() {
    distance = 7;
    height1 = 0;
}

void folow::Awake() {
    // Far behind until a run starts, out of the menu's view.
    distance = 20;
    height1 = 0;
}

void folow::Update() {
    if (!target) return;
    const engine::Vector3 t = target->transform().position();
    wantedHeight = t.y + height;
    wantedHeight1 = t.x + height1;
    const engine::Vector3 own = transform().position();
    const float dt = engine::Time::deltaTime;
    currentHeight = Lerp(own.y, wantedHeight, heightDamping * dt);
    currentHeight1 = Lerp(own.x, wantedHeight1, heightDamping1 * dt);
    transform().setPosition({currentHeight1, Clamp(currentHeight, -1, 7), t.z - distance});
}
