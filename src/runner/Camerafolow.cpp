#include "runner/Camerafolow.h"

#include "audio/Soundmanager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "runner/Perencamera.h"
#include "runner/Playermuving.h"
#include "track/Manageritem.h"
#include "ui/UImanager.h"

using engine::Coroutine;
using engine::GameObject;
using engine::Vector3;

namespace {

// Objects on this layer (small scenery) are drawn only close to the camera.
constexpr int kNearLayer = 10;
constexpr float kNearLayerDistance = 15;

}  // namespace

void Camerafolow::ResetClassWide() {
    camfolowplayer = nullptr;
    speed = 1.5f;
}

void Camerafolow::Awake() {
    camfolowplayer = this;
    alowcall = true;
    if (auto* camera = GetComponent<engine::Camera>()) {
        camera->layerCullDistances.fill(0);
        camera->layerCullDistances[kNearLayer] = kNearLayerDistance;
    }
}

void Camerafolow::LateUpdate() {
    Playermuving* runner = Playermuving::player.get();
    if (Playermuving::isplay) {
        if (Perencamera::isfolowwenstartnew && folowtofly)
            transform().setPosition(folowtofly->transform().position());
        if (runner && (Manageritem::baycoin || Manageritem::baylongcoin)) {
            Manageritem::giay = false;
            // The runner has come down from a flight: the flight is over.
            const float y = runner->transform().position().y;
            const float vy = runner->rb ? runner->rb->velocity.y : 0.0f;
            const bool landing = y <= 4.1f && vy < -1;
            if (Manageritem::baycoin && landing) Manageritem::baycoin = false;
            if (Manageritem::baylongcoin && landing) Manageritem::baylongcoin = false;
        }
    }
    if (!runner || !tagetlockat) return;
    const Vector3 r = runner->transform().position();
    if (r.z <= -2) return;
    // High in a long flight the view holds still instead of swinging after the climb.
    if (Manageritem::baylongcoin && r.y >= 12) return;
    const Vector3 look = tagetlockat->transform().position() - transform().position();
    const engine::Quaternion wanted = engine::math::LookRotation(look);
    transform().setRotation(engine::math::Slerp(transform().rotation(), wanted, speed * engine::Time::deltaTime));
}

Coroutine Camerafolow::Effect() {
    if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->Playruang();
    // Along the camera's own axes as they were at the blow, so the camera ends exactly where it
    // started even while it turns.
    Vector3 offset = transform().rotation() * Vector3(0.2f, 0.2f, 0);
    for (int i = 0; i < 6; ++i) {
        transform().Translate(offset, engine::Space::World);
        offset = -offset;
        co_await engine::seconds(0.02f);
    }
}

void Camerafolow::Intanceectff() {
    const Vector3 at = transform().position() + Vector3(0, -2, 5);
    GameObject* flash = GameObject::Instantiate(Effects, at, transform().rotation());
    if (!flash) return;
    flash->transform().SetParent(&transform());
    child = flash;
}

Coroutine Camerafolow::dowcamwenFly() {
    if (!alowcall) co_return;
    alowcall = false;
    for (int i = 0; i < 18; ++i) {
        transform().Translate({0, -0.1f, 0}, engine::Space::Self);
        co_await engine::seconds(0.001f);
    }
    co_await engine::seconds(1);
    alowcall = true;
}

void Camerafolow::ShowShop3D() {
    if (auto* camera = GetComponent<engine::Camera>()) camera->orthographic = true;
}

void Camerafolow::HideShop3D() {
    if (auto* camera = GetComponent<engine::Camera>()) camera->orthographic = false;
}

void Camerafolow::folowinthelos(float, float, float z) {
    if (!folowtofly) return;
    const float here = transform().position().z;
    // Once the revive button is pressed the point sits lower and closer.
    const engine::Vector3 spot =
        UImanager::selectkey ? engine::Vector3(0, 3.54f, here + z - 3) : engine::Vector3(0, 4.5f, here + z);
    folowtofly->transform().setPosition(spot);
}
