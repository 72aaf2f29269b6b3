#include "track/Intheitem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "runner/Playermuving.h"

void Intheitem::Awake() { con = gameObject().FindChild("conitem"); }

void Intheitem::Update() {
    // The model only turns for the eye; the pickup's trigger is on the item itself.
    if (con && gameObject().world().drawsPictures()) con->transform().Rotate({0, 0, 50 * engine::Time::deltaTime});
    if (!Playermuving::isplay) engine::GameObject::Destroy(&gameObject());
}
