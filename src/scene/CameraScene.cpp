#include "scene/CameraScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "runner/Camerafolow.h"
#include "runner/Perencamera.h"
#include "runner/Playermuving.h"
#include "runner/RigStartAnimation.h"
#include "runner/TagetLockAT.h"
#include "scene/ModelParts.h"
#include "track/Tags.h"

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Vector3;

namespace scene {
namespace {

// The run view: the rig 3 above and 5 behind the runner, the camera 2.6 higher and 1 further
// back on the rig, looking at a point 2.2 above the runner, so the runner stands in the lower
// middle of the screen with the three lanes running up to the horizon ahead. The camera looks
// down steeply enough that the chaser close behind shows only its head and shoulders below the
// runner.
constexpr float kRigHeight = 3;
constexpr float kRigBehind = -5;
const Vector3 kCameraOnRig{0, 2.6f, -1.0f};
constexpr float kLookAbove = 2.2f;
// In the menu the camera stands back and to the left, so the character on the menu spot
// (1.25 left of the middle lane, 7 behind the start) stands in the middle of the view.
const Vector3 kMenuFromStart{-2, 0.8f, -12};

// White streaks rushing past the edges of the view while the jetpack flies.
GameObject* speedLines(GameObject* rig) {
    GameObject* lines = node("EffctsFly", rig, kCameraOnRig);
    const Color streak(1, 1, 1, 0.55f);
    const float spots[][3] = {{-3.2f, 1.6f, 4},  {3.1f, 1.4f, 6},  {-2.6f, -0.9f, 7}, {2.8f, -1.1f, 3.5f},
                              {-3.8f, 0.2f, 9},  {3.6f, 0.4f, 8},  {-1.6f, 2.3f, 10}, {1.8f, 2.1f, 5},
                              {-2.2f, -1.6f, 11}, {2.3f, -1.5f, 9.5f}};
    for (const auto& s : spots)
        part("streak", lines, MeshShape::Box, {s[0], s[1], s[2]}, {0.03f, 0.03f, 2.6f}, streak, {0, 0, 0}, true);
    lines->SetActive(false);
    return lines;
}

// A white-gold burst in front of the camera when a board is lost or a revive is paid.
GameObject* flash() {
    GameObject* burst = GameObject::Create("Effects");
    part("glare", burst, MeshShape::Sphere, {0, 0, 0}, {1.4f, 1.4f, 1.4f}, Color(1, 1, 0.92f, 0.65f), {0, 0, 0},
         true);
    const float sparks[][3] = {{0.9f, 0.5f, 0}, {-0.9f, 0.4f, 0.1f}, {0.2f, 1.0f, -0.1f},
                               {-0.3f, -0.8f, 0.1f}, {0.7f, -0.6f, 0}, {-0.7f, 0.9f, 0}};
    for (const auto& s : sparks)
        part("spark", burst, MeshShape::Sphere, {s[0], s[1], s[2]}, {0.3f, 0.3f, 0.3f}, Color::rgb(0xFFE27A),
             {0, 0, 0}, true);
    // A flash lasts half a second.
    GameObject::Destroy(burst, 0.5f);
    return burst;
}

}  // namespace

void buildCameras(engine::World& world) {
    const Playermuving* runner = world.findObjectOfType<Playermuving>();
    GameObject* target = runner ? &runner->gameObject() : nullptr;
    const Vector3 start = target ? target->transform().position() : Vector3(0, 0.8f, 0);

    GameObject* rigObject = GameObject::Create("camerafolow");
    rigObject->transform().setPosition(start + Vector3(0, kRigHeight, kRigBehind));
    rigObject->AddComponent<engine::Animator>();
    auto* rig = rigObject->AddComponent<Perencamera>();
    rig->target = target;
    rig->height = kRigHeight;
    rig->height1 = 0;
    rig->height2 = kRigBehind;
    GameObject* point = node("folowtofly", rigObject, kCameraOnRig);
    rig->EffctsFly = speedLines(rigObject);
    // The sweep moves the camera before the camera turns in the same late step.
    auto* intro = rigObject->AddComponent<RigStartAnimation>();
    intro->point = point;

    GameObject* lookObject = GameObject::Create("tagetlockat");
    lookObject->transform().setPosition(start + Vector3(0, kLookAbove, 0));
    auto* look = lookObject->AddComponent<TagetLockAT>();
    look->setPictureOnly(true);  // only the camera looks at it
    look->TAGETPLAYER = target;
    look->height = kLookAbove;
    look->height1 = 0;

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = tags::kMainCamera;
    const Vector3 menu = start + kMenuFromStart;
    cameraObject->transform().setPosition(menu);
    cameraObject->transform().setRotation(engine::math::LookRotation(lookObject->transform().position() - menu));
    auto* lens = cameraObject->AddComponent<engine::Camera>();
    lens->fieldOfView = 60;
    lens->nearClipPlane = 0.3f;
    lens->farClipPlane = 400;
    auto* camera = cameraObject->AddComponent<Camerafolow>();
    camera->tagetlockat = lookObject;
    camera->folowtofly = point;
    camera->Effects = engine::Prefab{"Effects", flash};
    intro->camera = cameraObject;
}

}  // namespace scene
