/*
 * Rolls the child while this object stays put as its home, from which both the runner's distance
 * and the distance rolled are measured.
 */
#include "track/Shipmuving.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "runner/Playermuving.h"

void Shipmuving::Awake() { con = gameObject().FindChild("tauchetdi"); }

void Shipmuving::Update() {
    const Playermuving* runner = Playermuving::player.get();
    if (!runner || !Playermuving::isplay || !con) return;
    const float r = transform().position().z;
    const float p = runner->transform().position().z;
    engine::Transform& train = con->transform();
    // For a home at 200, the train rolls while the runner is between 150 and 280.
    if (p > r - 50 && p < r + 80 && Playermuving::speedmuving > 10)
        train.Translate({0, 0, -10 * engine::Time::deltaTime}, engine::Space::Self);
    const float rolled = glm::distance(transform().position(), train.position());
    if (rolled > 45 || (p > r + 78 && p < r + 80)) train.setPosition(transform().position());
}
