/*
 * Stores a component's switches and passes their effects, and its timed sequences, to the world
 * reached through its owner. gameObject_ starts out null, so the owner must be set first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Stored before the world is told, so enableChanged already finds the new value.
    enabled_ = on;
    gameObject_->world().enableChanged(*this);
}

void Component::setPictureOnly(bool on) {
    pictureOnly_ = on;
    gameObject_->world().refreshRuns(*this);
}

void Component::setResting(bool on) {
    if (resting_ == on) return;
    resting_ = on;
    gameObject_->world().refreshRuns(*this);
}

CoroutineId Component::StartCoroutine(Coroutine&& sequence) {
    return gameObject_->world().startCoroutine(*this, std::move(sequence));
}

void Component::StopCoroutine(CoroutineId id) { gameObject_->world().stopCoroutine(id); }
void Component::StopAllCoroutines() { gameObject_->world().stopCoroutines(*this); }
bool Component::isRunning(CoroutineId id) const { return gameObject_->world().isRunning(id); }

}  // namespace engine
