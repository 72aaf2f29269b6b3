/*
 * Works as a moving window on the track: objects entering its trigger volume are woken, and those
 * leaving it are removed or hidden. Update opens the volume when play begins, and the tags decide
 * what happens to each object.
 */
#include "track/goodCPU.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "runner/Camerafolow.h"
#include "runner/Playermuving.h"
#include "track/Chekdestroi.h"
#include "track/Intheitem.h"
#include "track/Tags.h"

using engine::GameObject;

namespace {

void showFirstChild(GameObject& object) {
    if (object.transform().childCount() > 0) object.transform().GetChild(0)->gameObject().SetActive(true);
}

}  // namespace

void goodCPU::ResetClassWide() { intance = nullptr; }

void goodCPU::Awake() { intance = this; }

void goodCPU::Update() {
    // Acts only on the change from stopped to playing, so it runs again after each pause in isplay
    // but not every frame.
    if (Playermuving::isplay && !wasPlaying_) GetStartrotay(true);
    wasPlaying_ = Playermuving::isplay;
}

void goodCPU::GetStartrotay(bool value) {
    if (auto* volume = GetComponent<engine::BoxCollider>()) volume->setEnabled(value);
    if (!value || !Camerafolow::camfolowplayer) return;
    // The in-run view ends 100 units ahead, well inside the volume's reach.
    if (auto* camera = Camerafolow::camfolowplayer->GetComponent<engine::Camera>()) camera->farClipPlane = 100;
}

void goodCPU::OnTriggerEnter(engine::Collider& other) {
    GameObject& object = other.gameObject();
    if (object.CompareTag(tags::kHidecoin)) {
        showFirstChild(object);
    } else if (object.CompareTag(tags::kCoin)) {
        if (auto* spin = object.GetComponent<Chekdestroi>()) spin->setEnabled(true);
        showFirstChild(object);
        const engine::Vector3 at = object.transform().position();
        // The 0.1 margin picks the marker by lane: x = -2.5 takes bumleft, 0 takes bum and 2.5
        // takes bumright. Each marker is reused and jumps to the latest coin.
        GameObject* marker = (at.x < -0.1f ? bumleft : (at.x > 0.1f ? bumright : bum)).get();
        if (marker) {
            marker->transform().setPosition(at);
            marker->SetActive(true);
        }
    } else if (tags::pickup(object.tag)) {
        if (auto* item = object.GetComponent<Intheitem>()) item->setEnabled(true);
    }
}

void goodCPU::OnTriggerExit(engine::Collider& other) {
    GameObject& object = other.gameObject();
    if (object.CompareTag(tags::kCoin) || tags::pickup(object.tag)) {
        GameObject::Destroy(&object);
        return;
    }
    const Playermuving* runner = Playermuving::player.get();
    // Near the start, up to z = 30, passed obstacles stay visible.
    if (!tags::obstacle(object.tag) || !runner || runner->transform().position().z <= 30) return;
    // The pieces of the track itself stay, whatever their parts are tagged.
    GameObject& root = other.transform().root()->gameObject();
    if (root.name == "map4" || root.name == "mainmap" || root.name == "maphd") return;
    // Hides the whole obstacle through its root, since the collider may be just one part. It is
    // not destroyed, because Makesupway keeps its placed obstacles in allemty and moves them
    // again.
    root.SetActive(false);
}
