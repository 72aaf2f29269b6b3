/*
 * Switches the spray on or off as a collider named "pain" enters or leaves; others change nothing.
 */
#include "track/paintcans.h"

void paintcans::OnTriggerEnter(engine::Collider& other) { spray(other, true); }

void paintcans::OnTriggerExit(engine::Collider& other) { spray(other, false); }

void paintcans::spray(const engine::Collider& other, bool on) {
    if (PHUN && other.gameObject().name == "pain") PHUN->SetActive(on);
}
