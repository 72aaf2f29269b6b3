#include "runner/Camerafolow.h"

#include <algorithm>

#include "audio/Soundmanager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Linecast.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "runner/Perencamera.h"
#include "runner/Playermuving.h"
#include "track/Manageritem.h"
#include "track/TrackLayout.h"
#include "ui/UImanager.h"

using engine::Coroutine;
using engine::GameObject;
using engine::Vector3;

namespace {

// Objects on this layer (small scenery) are drawn only close to the camera.
constexpr int kNearLayer = 10;
constexpr float kNearLayerDistance = 15;
// The camera keeps this far from solid scenery: a little more than its near clipping distance,
// so no face is cut open in front of it.
constexpr float kSceneryMargin = 0.4f;
// After a deck moved it up or down, the camera goes back to its place on the rig at this speed
// (units a second); after something narrower pushed it towards the runner, it goes back out
// this share of the way in a second.
constexpr float kLiftRelease = 4;
constexpr float kClearanceRelease = 2.5f;
// Decks one above the other that the camera is kept clear of in one frame.
constexpr int kDecksAtOnce = 3;

bool within(const engine::Transform& node, const engine::Transform& ancestor) {
    for (const engine::Transform* t = &node; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

bool reaches(const engine::Bounds& b, const Vector3& p, float margin) {
    const Vector3 d = glm::abs(p - b.center) - b.extents;
    return d.x <= margin && d.y <= margin && d.z <= margin;
}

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
    if (Playermuving::isplay && runner && (Manageritem::baycoin || Manageritem::baylongcoin)) {
        Manageritem::giay = false;
        // The runner has come down from a flight: the flight is over.
        const float y = runner->transform().position().y;
        const float vy = runner->rb ? runner->rb->velocity.y : 0.0f;
        const bool landing = y <= 4.1f && vy < -1;
        if (Manageritem::baycoin && landing) Manageritem::baycoin = false;
        if (Manageritem::baylongcoin && landing) Manageritem::baylongcoin = false;
    }
    // Where the camera stands and where it looks only shape the picture.
    if (!gameObject().world().drawsPictures()) return;
    if (Playermuving::isplay && Perencamera::isfolowwenstartnew && folowtofly)
        transform().setPosition(folowtofly->transform().position());
    if (runner && Perencamera::isfolowwenstartnew) keepClearOfScenery(*runner);
    if (!runner || !tagetlockat) return;
    const Vector3 r = runner->transform().position();
    if (r.z <= -2) return;
    // High in a long flight the view holds still instead of swinging after the climb.
    if (Manageritem::baylongcoin && r.y >= 12) return;
    const Vector3 look = tagetlockat->transform().position() - transform().position();
    const engine::Quaternion wanted = engine::math::LookRotation(look);
    transform().setRotation(engine::math::Slerp(transform().rotation(), wanted, speed * engine::Time::deltaTime));
}

void Camerafolow::keepClearOfScenery(const Playermuving& runner) {
    const Vector3 from = runner.transform().position();
    const Vector3 wanted = transform().position();
    const engine::Transform& body = runner.transform();
    const float dt = engine::Time::deltaTime;
    engine::PhysicsWorld& physics = engine::Physics::world();
    // Never the runner's own colliders, nor what holds the runner or what it passes through (a
    // roof it stands on, a deck it flies up through).
    const auto aside = [&](const engine::Collider& c, const engine::Bounds& b) {
        return within(c.transform(), body) || reaches(b, from, kSceneryMargin);
    };

    // A deck over the track (anything wider than a lane): while the runner runs underneath it
    // the camera stays below it, while the runner flies over it the camera stays above it, and
    // once the deck is behind the camera eases back to its place on the rig.
    lift_ = lift_ > 0 ? std::max(0.0f, lift_ - kLiftRelease * dt) : std::min(0.0f, lift_ + kLiftRelease * dt);
    Vector3 spot = wanted + Vector3(0, lift_, 0);
    const auto spansLanes = [](const engine::Bounds& b) { return 2 * b.extents.x > track::kLaneWidth; };
    const auto notADeck = [&](const engine::Collider& c) {
        const engine::Bounds b = c.bounds();
        return aside(c, b) || !spansLanes(b);
    };
    for (int deck = 0; deck < kDecksAtOnce; ++deck) {
        const auto hit = engine::Linecast(physics, from, spot, kSceneryMargin, notADeck);
        if (!hit) break;
        const engine::Bounds b = hit->collider->bounds();
        const float under = b.min().y - kSceneryMargin, over = b.max().y + kSceneryMargin;
        // Level with the deck, beside it, no height clears it: the camera moves in (below).
        if (from.y > under && from.y < over) break;
        spot.y = from.y <= under ? under : over;
    }
    lift_ = spot.y - wanted.y;

    // Anything narrower (a train, a barrier, a pier) only when the camera would be inside it, as
    // it passes in a moment; a deck still in the way while the runner is level with it. The
    // camera moves in towards the runner until it is clear.
    const auto clear = [&](const engine::Collider& c) {
        const engine::Bounds b = c.bounds();
        return aside(c, b) || (!spansLanes(b) && !reaches(b, spot, kSceneryMargin));
    };
    const auto hit = engine::Linecast(physics, from, spot, kSceneryMargin, clear);
    clearance_ = std::min(hit ? hit->fraction : 1.0f, clearance_ + kClearanceRelease * dt);
    if (lift_ != 0 || clearance_ < 1) transform().setPosition(from + (spot - from) * clearance_);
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
