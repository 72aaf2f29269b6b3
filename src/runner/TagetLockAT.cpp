#include "runner/TagetLockAT.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using engine::math::Clamp;
using engine::math::Lerp;

void TagetLockAT::Update() {
    if (!TAGETPLAYER) return;
    const engine::Vector3 t = TAGETPLAYER->transform().position();
    wantedHeight = t.y + height;
    wantedHeight1 = t.x + height1;
    const engine::Vector3 own = transform().position();
    const float dt = engine::Time::deltaTime;
    currentHeight = Lerp(own.y, wantedHeight, heightDamping * dt);
    currentHeight1 = Lerp(own.x, wantedHeight1, heightDamping1 * dt);
    transform().setPosition({currentHeight1, Clamp(currentHeight, -1, 7), t.z});
}
