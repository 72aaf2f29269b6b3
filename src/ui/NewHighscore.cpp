/*
 * Moves the stage along its local axis by frame time while its target is over one unit away.
 */
#include "ui/NewHighscore.h"

#include "engine/core/Time.h"

void NewHighscore::ResetClassWide() { newhigh = nullptr; }

void NewHighscore::Start() { newhigh = this; }

void NewHighscore::Update() {
    if (!getnewPosition) return;
    if (glm::distance(transform().position(), getnewPosition->transform().position()) > 1)
        transform().Translate(engine::Vector3(0, 0, -engine::Time::deltaTime), engine::Space::Self);
}

// If this leaves the target over one unit away, Update glides the stage in again.
void NewHighscore::backtotranform() { transform().Translate(engine::Vector3(0, 0, 0.6f), engine::Space::Self); }
