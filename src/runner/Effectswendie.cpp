/*
 * Awake schedules the removal, so the effect needs no timer.
 */
#include "runner/Effectswendie.h"

#include "engine/core/GameObject.h"

void Effectswendie::Awake() { engine::GameObject::Destroy(&gameObject(), 0.5f); }
