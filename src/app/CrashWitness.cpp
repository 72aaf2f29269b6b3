/*
 * Remembers the latest collision with an obstacle-tagged object, overwriting the one before; a
 * contact without a game object is ignored.
 */
#include "app/CrashWitness.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "track/Tags.h"

namespace app {

void CrashWitness::OnCollisionEnter(const engine::Collision& c) {
    if (!c.gameObject || !tags::obstacle(c.gameObject->tag)) return;
    last_ = {engine::Time::frameCount, c.gameObject->tag, c.gameObject->name};
}

}  // namespace app
