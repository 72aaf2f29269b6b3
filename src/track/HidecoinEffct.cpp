#include "track/HidecoinEffct.h"

#include "engine/core/GameObject.h"

void HidecoinEffct::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("hidecoin")) other.gameObject().SetActive(false);
}
