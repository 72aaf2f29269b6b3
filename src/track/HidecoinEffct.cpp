/*
 * Deactivates objects tagged kHidecoin on contact, leaving them in existence.
 */
#include "track/HidecoinEffct.h"

#include "engine/core/GameObject.h"
#include "track/Tags.h"

void HidecoinEffct::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(tags::kHidecoin)) other.gameObject().SetActive(false);
}
