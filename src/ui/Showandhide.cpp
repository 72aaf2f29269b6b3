/*
 * Swaps the two views by toggling panels, notifying the runner and changing the camera. Each
 * method sets the same panels and camera fields to opposite states, so a change to one needs its
 * counterpart in the other.
 */
#include "ui/Showandhide.h"

#include "engine/core/Show.h"
#include "engine/render/Camera.h"
#include "runner/Playermuving.h"

namespace {

// Does nothing when the reference is unset or its object has no camera.
void project(const engine::Ref<engine::GameObject>& cam, bool orthographic, float farClip) {
    if (auto* camera = cam ? cam->GetComponent<engine::Camera>() : nullptr) {
        camera->orthographic = orthographic;
        camera->farClipPlane = farClip;
    }
}

}  // namespace

void Showandhide::backcameratobehigh() {
    show(MEnubuy, true);
    show(thismenu, false);
    if (Playermuving* runner = Playermuving::player.get()) runner->OpenMenu3D();
    show(map, false);
    project(cam, true, kShopFarClip);
}

void Showandhide::gotothemain() {
    show(thismenu, true);
    if (Playermuving* runner = Playermuving::player.get()) runner->loadinganimation();
    show(MEnubuy, false);
    show(map, true);
    project(cam, false, kMainFarClip);
}
