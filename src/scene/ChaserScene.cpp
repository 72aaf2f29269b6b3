/*
 * Builds the police officer who chases the runner, out of primitive shapes on a tree of joints.
 * The root object holds the logic, the follower, the animator and the hand reach, while the
 * visible figure hangs below it with its own PolicePose. That pose is given the animator, the
 * hands and the joints, so those must be made first. The runner and its character models are
 * looked up here, so they have to be built earlier.
 */
#include "scene/ChaserScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "runner/IkEmty.h"
#include "runner/Playermuving.h"
#include "runner/pose/PolicePose.h"
#include "runner/emty.h"
#include "runner/folow.h"
#include "scene/ModelParts.h"

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Vector3;

namespace scene {
namespace {

// The uniform's colours: a dark navy shirt and cap, darker trousers, black leather, gold metal.
const Color kShirt = Color::rgb(0x1F3566);
const Color kTrousers = Color::rgb(0x152447);
const Color kCap = Color::rgb(0x14203F);
const Color kLeather = Color::rgb(0x111111);
const Color kGold = Color::rgb(0xE8B931);
const Color kSkin = Color::rgb(0xE0AC7E);

// The joint lies at the top of the limb and every part hangs below it on negative y, so turning
// the joint swings the whole limb from shoulder or hip. For a leg, the shoe's centre at -0.87 and
// its height of 0.1 put the sole at -0.92, which matches the hip pivot of 0.92 and sets the foot
// on the figure's origin. Change these numbers together.
GameObject* limb(const char* name, GameObject* parent, const Vector3& pivot, bool arm) {
    GameObject* joint = node(name, parent, pivot);
    if (arm) {
        part("sleeve", joint, MeshShape::Box, {0, -0.29f, 0}, {0.14f, 0.58f, 0.15f}, kShirt);
        part("cuff", joint, MeshShape::Box, {0, -0.55f, 0}, {0.145f, 0.05f, 0.155f}, kCap);
        part("hand", joint, MeshShape::Sphere, {0, -0.64f, 0}, {0.14f, 0.14f, 0.14f}, kSkin);
    } else {
        part("trouser", joint, MeshShape::Box, {0, -0.43f, 0}, {0.18f, 0.86f, 0.2f}, kTrousers);
        // Slightly wider than the trouser, 0.185 against 0.18, so the stripe shows on both sides
        // instead of being buried in it.
        part("stripe", joint, MeshShape::Box, {0, -0.43f, 0}, {0.185f, 0.84f, 0.03f}, Color::rgb(0x2C4A8C));
        part("shoe", joint, MeshShape::Box, {0, -0.87f, 0.05f}, {0.2f, 0.1f, 0.32f}, kLeather);
    }
    return joint;
}

// A police officer standing on its origin, facing +z, a little taller than the runner: navy
// uniform with a badge, belt and baton, and a peaked cap with a gold badge.
GameObject* officer(GameObject* chaser, engine::Animator* animator, IkEmty* hands) {
    // The figure's origin is at its feet, 1 below the chaser object's own origin.
    GameObject* police = node("police", chaser, {0, -1, 0});
    auto* pose = police->AddComponent<PolicePose>();
    pose->setPictureOnly(true);
    GameObject* body = node("body", police, {0, 0, 0});
    GameObject* legL = limb("legL", body, {-0.12f, 0.92f, 0}, false);
    GameObject* legR = limb("legR", body, {0.12f, 0.92f, 0}, false);

    // The torso pivots at hip height. Head and arms are its children and lean with it, while the
    // legs belong to the body and stay put when only the torso turns.
    GameObject* torso = node("torso", body, {0, 0.92f, 0});
    part("shirt", torso, MeshShape::Box, {0, 0.31f, 0}, {0.5f, 0.62f, 0.27f}, kShirt);
    part("belt", torso, MeshShape::Box, {0, 0.04f, 0}, {0.52f, 0.09f, 0.29f}, kLeather);
    // Flat details sit just proud of the surface behind them. The belt's front is at 0.145 and the
    // buckle is centred at 0.146, so half its thickness of 0.01 shows; the badge at 0.136 does the
    // same on the shirt's front at 0.135.
    part("buckle", torso, MeshShape::Box, {0, 0.04f, 0.146f}, {0.09f, 0.06f, 0.01f}, kGold);
    part("baton", torso, MeshShape::Cylinder, {0.29f, -0.1f, 0.04f}, {0.06f, 0.4f, 0.06f}, kLeather);
    part("holster", torso, MeshShape::Box, {-0.28f, -0.02f, 0}, {0.07f, 0.18f, 0.14f}, kLeather);
    part("badge", torso, MeshShape::Box, {-0.13f, 0.44f, 0.136f}, {0.09f, 0.11f, 0.01f}, kGold);
    part("radio", torso, MeshShape::Box, {0.14f, 0.47f, 0.14f}, {0.07f, 0.1f, 0.03f}, kLeather);
    part("tie", torso, MeshShape::Box, {0, 0.42f, 0.136f}, {0.05f, 0.24f, 0.01f}, kLeather);
    part("collar", torso, MeshShape::Box, {0, 0.6f, 0.02f}, {0.22f, 0.05f, 0.22f}, Color::rgb(0xD9DEE8));
    for (float side : {-1.0f, 1.0f})
        part("epaulette", torso, MeshShape::Box, {0.19f * side, 0.615f, 0}, {0.13f, 0.03f, 0.2f}, kCap);

    GameObject* head = node("head", torso, {0, 0.64f, 0});
    part("neck", head, MeshShape::Cylinder, {0, 0, 0}, {0.13f, 0.08f, 0.13f}, kSkin);
    part("face", head, MeshShape::Sphere, {0, 0.16f, 0}, {0.3f, 0.31f, 0.3f}, kSkin);
    const Color eye = Color::rgb(0x1A1A1A);
    part("eyeL", head, MeshShape::Sphere, {-0.06f, 0.18f, 0.135f}, {0.045f, 0.045f, 0.045f}, eye);
    part("eyeR", head, MeshShape::Sphere, {0.06f, 0.18f, 0.135f}, {0.045f, 0.045f, 0.045f}, eye);
    part("moustache", head, MeshShape::Box, {0, 0.1f, 0.145f}, {0.14f, 0.035f, 0.03f}, Color::rgb(0x3B2616));
    part("band", head, MeshShape::Cylinder, {0, 0.275f, 0}, {0.32f, 0.06f, 0.32f}, kLeather);
    part("crown", head, MeshShape::Cylinder, {0, 0.33f, -0.01f}, {0.38f, 0.07f, 0.4f}, kCap);
    part("visor", head, MeshShape::Box, {0, 0.255f, 0.18f}, {0.27f, 0.025f, 0.14f}, kLeather, {12, 0, 0});
    part("capbadge", head, MeshShape::Box, {0, 0.31f, 0.185f}, {0.07f, 0.07f, 0.01f}, kGold);

    GameObject* armL = limb("armL", torso, {-0.32f, 0.58f, 0}, true);
    GameObject* armR = limb("armR", torso, {0.32f, 0.58f, 0}, true);

    pose->animator = animator;
    pose->hands = hands;
    // These are matched by position and all have the same pointer type, so a swapped pair would
    // compile and move the wrong limb. Keep the order in step with the joints declared in
    // PolicePose.
    pose->joints = {body, torso, head, armL, armR, legL, legR};
    return police;
}

// The point on a character model the officer's hands close on: the back of its top, turned
// towards the officer once the caught runner faces the view.
GameObject* grabPoint(const Playermuving* runner, const char* model) {
    // Gives null when there is no runner or it has no model of that name, so a caller's slot can
    // stay empty.
    if (!runner) return nullptr;
    engine::Transform* figure = runner->transform().Find(model);
    if (!figure) return nullptr;
    // With a torso joint the point is its child and moves with the model's pose. Without one it
    // hangs on the figure itself, at a fixed height of 1.22 instead of 0.32 above the torso.
    engine::Transform* torso = figure->Find("rig/torso");
    if (torso) return node("grabpoint", &torso->gameObject(), {0, 0.32f, -0.2f});
    return node("grabpoint", &figure->gameObject(), {0, 1.22f, -0.2f});
}

}  // namespace

void buildChaser(engine::World& world) {
    // Without a runner the chaser is still built, with a null target and null grab points, 20
    // behind the default start at (0, 0.8, -20).
    const Playermuving* runner = world.findObjectOfType<Playermuving>();
    GameObject* target = runner ? &runner->gameObject() : nullptr;
    const Vector3 start = target ? target->transform().position() : Vector3(0, 0.8f, 0);

    GameObject* chaser = GameObject::Create("emty");
    // Far behind the start, out of the menu's view, until a run begins.
    chaser->transform().setPosition(start + Vector3(0, 0, -20));
    // One animator serves both the hands and the officer's pose, so the two read the same state.
    auto* animator = chaser->AddComponent<engine::Animator>();
    auto* logic = chaser->AddComponent<emty>();
    logic->playertaget = target;
    auto* follower = chaser->AddComponent<folow>();
    follower->target = target;
    follower->height = 0;
    // The hands' reach only moves the officer's arms.
    auto* hands = chaser->AddComponent<IkEmty>();
    hands->setPictureOnly(true);
    hands->animationPlayer = animator;
    // Each of these three models has a slot of its own. The names must match the runner's child
    // objects, since a misspelt one leaves its slot null without any error.
    hands->positionmangnetl = grabPoint(runner, "nvchinh");
    hands->positionmangnetlgirl = grabPoint(runner, "nvgirl");
    hands->positionmangnetlgau = grabPoint(runner, "nvgau");
    // Any other character keeps the scene's choice.
    hands->maintaget = grabPoint(runner, "santa");
    officer(chaser, animator, hands);
}

}  // namespace scene
