/*
 * Takes x and z from the target but chooses the height by the runner's own y, where exactly 4
 * still means the ground. Without either object the shadow stays where it is.
 */
#include "decor/shader.h"

#include "engine/core/Transform.h"
#include "runner/Playermuving.h"

void shader::Update() {
    const Playermuving* runner = Playermuving::player.get();
    if (!runner || !playertaget) return;
    const engine::Vector3 at = playertaget->transform().position();
    const float height = runner->transform().position().y > kRoofRunner ? roofheight : groundheight;
    transform().setPosition({at.x, height, at.z});
}
