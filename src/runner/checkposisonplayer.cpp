/*
 * Update copies the target's y and z undamped; outside a run or without a target, the object stays
 * put.
 */
#include "runner/checkposisonplayer.h"

#include "runner/Playermuving.h"

void checkposisonplayer::Update() {
    if (!Playermuving::isplay || !taget) return;
    const engine::Vector3 own = transform().position();
    const engine::Vector3 target = taget->transform().position();
    transform().setPosition({own.x, target.y, target.z});
}
