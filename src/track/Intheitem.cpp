#include "track/Intheitem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "runner/Playermuving.h"

void Intheitem::Awake() { con = gameObject().FindChild("conitem"); }

void Intheitem::Update() {
    if (con) con->transform().Rotate({0, 0, 50 * engine::Time::deltaTime});
    if (!Playermuving::isplay) engine::GameObject::Destroy(&gameObject());
}
