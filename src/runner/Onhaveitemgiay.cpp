/*
 * A contact replaces the runner's whole velocity, sideways part included, with 5 units upwards,
 * and changes gravity for the whole physics world, not the runner alone.
 */
#include "runner/Onhaveitemgiay.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "runner/Playermuving.h"
#include "track/Tags.h"

void Onhaveitemgiay::OnTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == tags::kCoin || tag == gameObject().tag || !Playermuving::isplay) return;
    Playermuving* runner = Playermuving::player.get();
    if (runner && runner->rb) runner->rb->velocity = {0, 5, 0};
    engine::Physics::setGravity({0, -15, 0});
}
