/*
 * Builds the player and the ground it starts on. One root object carries the body, the capsule and
 * Playermuving; the four figures, their boards and the power-up looks hang below it, and
 * Playermuving is given pointers to the ones it has to show, hide or move. Figures come first
 * because boards, sneakers and anchors are attached to their roots and feet. Looks that belong to
 * a power-up or a moment start hidden. The start ground takes its height from the runner's own
 * shape, so the two builders agree without calling each other.
 */
#include "scene/RunnerScene.h"

#include "decor/BollEffcts.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "runner/pose/CharacterPose.h"
#include "runner/Effectswendie.h"
#include "runner/Playermuving.h"
#include "runner/SwipeControls.h"
#include "runner/input.h"
#include "scene/AudioScene.h"
#include "scene/ModelParts.h"
#include "track/Manageritem.h"
#include "track/Tags.h"
#include "track/TrackLayout.h"
#include "track/effectcoin.h"

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Vector3;

namespace scene {
namespace {

// The y of the player's root at the start. The companion object and the top of the start ground
// are derived from it too, so changing it moves all three together.
constexpr float kRunnerHeight = 0.8f;

// Gives back its argument, so a build call can be wrapped and its result stored in one expression.
GameObject* hidden(GameObject* go) {
    go->SetActive(false);
    return go;
}

// ---- character figures ----

struct Look {
    // Filled by position in the figure functions. All five have the same type, so a swapped order
    // would still compile and just dress the figure wrongly.
    Color skin, top, sleeves, legs, shoes;
};

// The joints a character function needs to dress the figure, plus the feet that buildRunner hangs
// sneakers and anchors on. The legs are left out because only the pose component uses them
// afterwards.
struct Figure {
    GameObject* root;
    GameObject* neck;
    GameObject* torso;
    GameObject* armL;
    GameObject* armR;
    GameObject* footL;
    GameObject* footR;
};

// The joint sits at the shoulder or hip and the visible parts hang below it, so turning the joint
// swings the whole limb. A leg's box is 0.84 tall and centred at -0.42, which puts its top exactly
// on the pivot. The end colour is used for an arm's hand only; shoes are added on the foot nodes.
GameObject* limb(const char* name, GameObject* parent, const Vector3& pivot, Color cloth, Color end, bool arm) {
    GameObject* joint = node(name, parent, pivot);
    if (arm) {
        part("sleeve", joint, MeshShape::Box, {0, -0.28f, 0}, {0.13f, 0.56f, 0.14f}, cloth);
        part("hand", joint, MeshShape::Sphere, {0, -0.62f, 0}, {0.13f, 0.13f, 0.13f}, end);
    } else {
        part("leg", joint, MeshShape::Box, {0, -0.42f, 0}, {0.16f, 0.84f, 0.18f}, cloth);
    }
    return joint;
}

// A low-poly figure standing on its origin, facing +z, about 1.8 units tall, with joints the pose
// component moves.
Figure figure(const char* name, GameObject* runner, const Look& look) {
    Figure f{};
    // The figure's origin is at its soles, one unit below the player's root. Anything placed under
    // the player directly must include this -1 to line up with something placed under a figure.
    f.root = node(name, runner, {0, -1, 0});
    f.root->AddComponent<engine::Animator>();
    auto* pose = f.root->AddComponent<CharacterPose>();
    GameObject* rig = node("rig", f.root, {0, 0, 0});
    GameObject* legL = limb("legL", rig, {-0.11f, 0.9f, 0}, look.legs, look.shoes, false);
    GameObject* legR = limb("legR", rig, {0.11f, 0.9f, 0}, look.legs, look.shoes, false);
    // Feet are children of the legs, so shoes, sneakers and anchors follow each step. The height
    // works out as 0.9 - 0.86 = 0.04, and a shoe 0.1 tall then has its sole at -0.01, about on the
    // origin.
    f.footL = node("footL", legL, {0, -0.86f, 0.05f});
    f.footR = node("footR", legR, {0, -0.86f, 0.05f});
    part("shoe", f.footL, MeshShape::Box, {0, 0, 0}, {0.18f, 0.1f, 0.3f}, look.shoes);
    part("shoe", f.footR, MeshShape::Box, {0, 0, 0}, {0.18f, 0.1f, 0.3f}, look.shoes);
    // The torso starts at hip height but is a sibling of the legs, so leaning it carries the neck
    // and arms along and leaves the legs alone.
    f.torso = node("torso", rig, {0, 0.9f, 0});
    part("body", f.torso, MeshShape::Box, {0, 0.3f, 0}, {0.44f, 0.6f, 0.24f}, look.top);
    f.neck = node("neck", f.torso, {0, 0.62f, 0});
    part("throat", f.neck, MeshShape::Cylinder, {0, 0, 0}, {0.12f, 0.08f, 0.12f}, look.skin);
    part("face", f.neck, MeshShape::Sphere, {0, 0.15f, 0}, {0.3f, 0.3f, 0.3f}, look.skin);
    const Color eye = Color::rgb(0x222222);
    part("eyeL", f.neck, MeshShape::Sphere, {-0.06f, 0.17f, 0.135f}, {0.045f, 0.045f, 0.045f}, eye);
    part("eyeR", f.neck, MeshShape::Sphere, {0.06f, 0.17f, 0.135f}, {0.045f, 0.045f, 0.045f}, eye);
    f.armL = limb("armL", f.torso, {-0.29f, 0.56f, 0}, look.sleeves, look.skin, true);
    f.armR = limb("armR", f.torso, {0.29f, 0.56f, 0}, look.sleeves, look.skin, true);
    // The list is positional: rig, torso, neck, left and right arm, left and right leg. Keep this
    // order in step with how CharacterPose reads it.
    pose->joints = {rig, f.torso, f.neck, f.armL, f.armR, legL, legR};
    return f;
}

// The boy: red cap, blue hoodie, jeans, white trainers.
Figure boy(GameObject* runner) {
    // Passed for both top and sleeves, so the arms match the body.
    const Color hoodie = Color::rgb(0x2E6FD8);
    Figure f = figure("nvchinh", runner,
                      {Color::rgb(0xF1C27D), hoodie, hoodie, Color::rgb(0x243B6B), Color::rgb(0xF4F4F4)});
    const Color cap = Color::rgb(0xD83A2E);
    part("cap", f.neck, MeshShape::Cylinder, {0, 0.27f, 0}, {0.32f, 0.1f, 0.32f}, cap);
    part("visor", f.neck, MeshShape::Box, {0, 0.24f, 0.17f}, {0.26f, 0.03f, 0.16f}, cap);
    const Color dark = Color::rgb(0x2358B0);
    part("hood", f.torso, MeshShape::Box, {0, 0.53f, -0.15f}, {0.32f, 0.16f, 0.08f}, dark);
    // The body's front face is at z 0.12. A part 0.01 thick centred at 0.125 lies flush on it, in
    // front of the cloth and not inside it.
    part("pocket", f.torso, MeshShape::Box, {0, 0.13f, 0.125f}, {0.26f, 0.12f, 0.01f}, dark);
    part("stringL", f.torso, MeshShape::Box, {-0.05f, 0.48f, 0.125f}, {0.02f, 0.12f, 0.01f}, Color::rgb(0xFFFFFF));
    part("stringR", f.torso, MeshShape::Box, {0.05f, 0.48f, 0.125f}, {0.02f, 0.12f, 0.01f}, Color::rgb(0xFFFFFF));
    return f;
}

// The girl: brown ponytail, pink top, purple skirt and leggings.
Figure girl(GameObject* runner) {
    const Color top = Color::rgb(0xE85C9B);
    Figure f = figure("nvgirl", runner,
                      {Color::rgb(0xF5D0B0), top, top, Color::rgb(0x6B4FA0), Color::rgb(0xFFFFFF)});
    const Color hair = Color::rgb(0x5A3620);
    // Slightly larger than the face and moved up and back by 0.03. It covers the crown and the
    // back of the head while the face still shows in front, where it reaches 0.15 against the
    // hair's 0.125.
    part("hair", f.neck, MeshShape::Sphere, {0, 0.18f, -0.03f}, {0.32f, 0.3f, 0.31f}, hair);
    part("fringe", f.neck, MeshShape::Box, {0, 0.27f, 0.1f}, {0.28f, 0.06f, 0.1f}, hair);
    part("ponytail", f.neck, MeshShape::Capsule, {0, 0.12f, -0.22f}, {0.11f, 0.32f, 0.11f}, hair, {-25, 0, 0});
    part("hairtie", f.neck, MeshShape::Sphere, {0, 0.24f, -0.17f}, {0.07f, 0.07f, 0.07f}, Color::rgb(0xF7D23E));
    part("skirt", f.torso, MeshShape::Cylinder, {0, 0.02f, 0}, {0.5f, 0.18f, 0.32f}, Color::rgb(0x4B3A8A));
    return f;
}

// The bear: brown fur, round ears, pale muzzle and belly, a red scarf.
Figure bear(GameObject* runner) {
    const Color fur = Color::rgb(0x8B5A2B);
    const Color tan = Color::rgb(0xD2A679);
    // Fur stands in for skin, top, sleeves and legs; only the feet are darker.
    Figure f = figure("nvgau", runner, {fur, fur, fur, fur, Color::rgb(0x4A2E14)});
    // Multiplying x by the side mirrors one description into a left and a right part. The inner
    // ear's front is at 0.025 + 0.015 = 0.04, just past the outer ear's 0.035, so it is not
    // buried.
    for (float side : {-1.0f, 1.0f}) {
        part("ear", f.neck, MeshShape::Sphere, {0.12f * side, 0.28f, 0}, {0.11f, 0.11f, 0.07f}, fur);
        part("innerear", f.neck, MeshShape::Sphere, {0.12f * side, 0.28f, 0.025f}, {0.06f, 0.06f, 0.03f}, tan);
    }
    part("muzzle", f.neck, MeshShape::Sphere, {0, 0.1f, 0.13f}, {0.16f, 0.11f, 0.1f}, tan);
    part("nose", f.neck, MeshShape::Sphere, {0, 0.13f, 0.18f}, {0.05f, 0.04f, 0.04f}, Color::rgb(0x1A1A1A));
    part("belly", f.torso, MeshShape::Box, {0, 0.28f, 0.121f}, {0.3f, 0.4f, 0.01f}, tan);
    part("scarf", f.torso, MeshShape::Cylinder, {0, 0.6f, 0}, {0.3f, 0.07f, 0.28f}, Color::rgb(0xC0392B));
    return f;
}

// Santa: red suit with white trim, black belt and boots, white beard, red hat with a pompom.
Figure santa(GameObject* runner) {
    const Color red = Color::rgb(0xC8102E);
    const Color white = Color::rgb(0xF8F8F8);
    Figure f = figure("santa", runner, {Color::rgb(0xF5CBA7), red, red, red, Color::rgb(0x1A1A1A)});
    // Wider and deeper than the body by 0.02, so it stands out 0.01 on every side. The trim uses
    // the same size, and the buckle is placed a little further forward than the belt.
    part("belt", f.torso, MeshShape::Box, {0, 0.14f, 0}, {0.46f, 0.08f, 0.26f}, Color::rgb(0x1A1A1A));
    part("buckle", f.torso, MeshShape::Box, {0, 0.14f, 0.131f}, {0.1f, 0.07f, 0.01f}, Color::rgb(0xE0B040));
    part("trim", f.torso, MeshShape::Box, {0, 0.03f, 0}, {0.46f, 0.06f, 0.26f}, white);
    part("beard", f.neck, MeshShape::Sphere, {0, 0.05f, 0.09f}, {0.27f, 0.24f, 0.18f}, white);
    part("moustache", f.neck, MeshShape::Box, {0, 0.11f, 0.15f}, {0.14f, 0.04f, 0.04f}, white);
    // The brim, hat, tip and pompom climb in steps and slide back from z 0 to -0.14, which makes
    // the hat droop behind the head.
    part("brim", f.neck, MeshShape::Cylinder, {0, 0.26f, 0}, {0.34f, 0.06f, 0.34f}, white);
    part("hat", f.neck, MeshShape::Cylinder, {0, 0.34f, -0.02f}, {0.26f, 0.12f, 0.26f}, red);
    part("hattip", f.neck, MeshShape::Cylinder, {0, 0.42f, -0.08f}, {0.15f, 0.12f, 0.15f}, red, {-25, 0, 0});
    part("pompom", f.neck, MeshShape::Sphere, {0, 0.47f, -0.14f}, {0.09f, 0.09f, 0.09f}, white);
    // Hung on the arm joints near the sleeve's lower end at -0.56, so the cuffs swing with the
    // arms.
    part("cuff", f.armL, MeshShape::Cylinder, {0, -0.53f, 0}, {0.15f, 0.06f, 0.15f}, white);
    part("cuff", f.armR, MeshShape::Cylinder, {0, -0.53f, 0}, {0.15f, 0.06f, 0.15f}, white);
    return f;
}

// ---- boards, power-up looks and effects ----

// The three boards the shop sells, named as the save data names them, under one holder.
void boards(GameObject* holder) {
    // The three boards share one origin under the holder, so whichever is shown takes the same
    // place under the feet.
    const Color glow = Color::rgb(0x5FE3FF);
    GameObject* classic = node("vanchinh", holder, {0, 0, 0});
    part("deck", classic, MeshShape::Box, {0, 0, 0}, {0.5f, 0.07f, 1.45f}, Color::rgb(0xF2C230));
    // As thick as the deck but raised by 0.005, so only its top shows: 0.04 against the deck's
    // 0.035. At equal heights the two surfaces would flicker.
    part("stripe", classic, MeshShape::Box, {0, 0.005f, 0}, {0.12f, 0.07f, 1.3f}, Color::rgb(0xD83A2E));
    part("glow", classic, MeshShape::Box, {0, -0.05f, 0}, {0.4f, 0.02f, 1.2f}, glow, {0, 0, 0}, true);

    GameObject* round = node("vantron", holder, {0, 0, 0});
    part("deck", round, MeshShape::Cylinder, {0, 0, 0}, {1.1f, 0.07f, 1.1f}, Color::rgb(0x3CB371));
    part("ring", round, MeshShape::Cylinder, {0, 0.005f, 0}, {0.8f, 0.07f, 0.8f}, Color::rgb(0xF4F4F4));
    part("glow", round, MeshShape::Cylinder, {0, -0.05f, 0}, {0.9f, 0.02f, 0.9f}, glow, {0, 0, 0}, true);

    GameObject* shark = node("vancamap", holder, {0, 0, 0});
    part("deck", shark, MeshShape::Box, {0, 0, 0}, {0.5f, 0.07f, 1.5f}, Color::rgb(0x7A8A99));
    part("belly", shark, MeshShape::Box, {0, -0.04f, 0.05f}, {0.4f, 0.03f, 1.3f}, Color::rgb(0xEDEDED));
    part("fin", shark, MeshShape::Box, {0, 0.12f, -0.6f}, {0.05f, 0.25f, 0.25f}, Color::rgb(0x5F6E7C), {-30, 0, 0});
    part("eyeL", shark, MeshShape::Sphere, {-0.2f, 0.03f, 0.62f}, {0.06f, 0.06f, 0.06f}, Color::rgb(0x111111));
    part("eyeR", shark, MeshShape::Sphere, {0.2f, 0.03f, 0.62f}, {0.06f, 0.06f, 0.06f}, Color::rgb(0x111111));
    part("teeth", shark, MeshShape::Box, {0, 0.0f, 0.74f}, {0.3f, 0.04f, 0.03f}, Color::rgb(0xFFFFFF));
    // Lower than the other boards' glow because of the belly, whose underside is at -0.055. The
    // glow's top is at -0.06, just clear of it.
    part("glow", shark, MeshShape::Box, {0, -0.07f, 0}, {0.4f, 0.02f, 1.2f}, glow, {0, 0, 0}, true);
}

// A board object under a figure's feet, holding the three boards.
GameObject* boardUnder(const char* name, const char* holderName, GameObject* owner, float y) {
    // Two levels are made: the outer object, which is returned, and the holder inside it. The
    // caller finds the holder again by name, so the name passed here must match that lookup.
    GameObject* board = node(name, owner, {0, y, 0});
    GameObject* holder = node(holderName, board, {0, 0, 0});
    boards(holder);
    return board;
}

// A sneaker that makes the runner jump high: lime upper, white sole, a red wing.
GameObject* sneaker(const char* name, GameObject* foot, float outward) {
    // The normal shoe stays in place beneath. Sole and upper are larger than it in width and
    // length and together span its height, so it is covered while the sneaker shows. The outward
    // value is -1 for the left foot and 1 for the right, and sets both the wing's side and its
    // tilt.
    GameObject* shoe = hidden(node(name, foot, {0, 0, 0}));
    part("sole", shoe, MeshShape::Box, {0, -0.04f, 0}, {0.21f, 0.05f, 0.33f}, Color::rgb(0xFFFFFF));
    part("upper", shoe, MeshShape::Box, {0, 0.02f, 0}, {0.2f, 0.1f, 0.31f}, Color::rgb(0x9BE22D));
    part("wing", shoe, MeshShape::Box, {0.11f * outward, 0.04f, -0.05f}, {0.03f, 0.09f, 0.16f}, Color::rgb(0xE53935),
         {0, 0, -20 * outward});
    return shoe;
}

// A horseshoe with its open end up. The arms' outer edges, 0.11 + 0.04 = 0.15, meet the ends of
// the base, which is 0.3 wide, and the tips start where the arms end, at 0.13.
GameObject* magnetLook(GameObject* runner) {
    GameObject* magnet = hidden(node("magnet", runner, {0.35f, 0.45f, 0.35f}));
    const Color red = Color::rgb(0xD32F2F);
    const Color steel = Color::rgb(0xD0D6DC);
    part("base", magnet, MeshShape::Box, {0, -0.12f, 0}, {0.3f, 0.08f, 0.1f}, red);
    for (float side : {-1.0f, 1.0f}) {
        part("arm", magnet, MeshShape::Box, {0.11f * side, 0.02f, 0}, {0.08f, 0.22f, 0.1f}, red);
        part("tip", magnet, MeshShape::Box, {0.11f * side, 0.16f, 0}, {0.08f, 0.06f, 0.1f}, steel);
    }
    return magnet;
}

// A thin disc turned 90 degrees about x so that its flat side faces along the run. It has the
// magnet's x of 0.35, and the caller gives the farther ring the larger size.
GameObject* fieldRing(const char* name, GameObject* runner, float z, float size) {
    return hidden(part(name, runner, MeshShape::Cylinder, {0.35f, 0.5f, z}, {size, 0.02f, size},
                       Color(0.55f, 0.85f, 1.0f, 0.6f), {90, 0, 0}, true));
}

// Hung on the player and not on the jetpack, so each flame is switched on its own and does not
// appear just because the jetpack does.
GameObject* flame(const char* name, GameObject* runner, float x) {
    return hidden(part(name, runner, MeshShape::Capsule, {x, 0.05f, -0.33f}, {0.12f, 0.35f, 0.12f},
                       Color::rgb(0xFF8C1A), {0, 0, 0}, true));
}

// A box that stops an outward lane change when it meets a fence or the side of a train. It
// reaches 1 unit to the side, short of anything in the next lane or the poles between lanes.
GameObject* sideDetector(const char* name, GameObject* runner, float side) {
    // The centre at 0.65 and the width of 0.7 make the box span 0.3 to 1.0 from the runner's
    // middle. Changing either number changes when a side hit is felt.
    GameObject* detector = node(name, runner, {0.65f * side, 0, 0});
    detector->tag = tags::kPlayer;
    auto* box = detector->AddComponent<engine::BoxCollider>();
    box->size = {0.7f, 1.2f, 0.6f};
    return detector;
}

// The flash of a collected coin, gone in half a second, and its ring at the coin pitch.
GameObject* coinBurst() {
    // Run through a prefab, so it builds a new object for a burst and must not rely on anything
    // made earlier. The sound sits on the ring child, which is why the ring is made before the
    // early return below.
    GameObject* burst = GameObject::Create("destroicoin");
    burst->AddComponent<Effectswendie>();
    GameObject* ring = GameObject::Create("ring", burst);
    giveSound(*ring, "coin");
    ring->AddComponent<effectcoin>();
    // The flash and the sparks are only a picture: a world that is never drawn keeps the sound.
    if (!engine::World::current().drawsPictures()) return burst;
    part("flash", burst, MeshShape::Sphere, {0, 0, 0}, {0.6f, 0.6f, 0.6f}, Color(1.0f, 0.85f, 0.2f, 0.8f), {0, 0, 0},
         true);
    part("spark", burst, MeshShape::Sphere, {0.2f, 0.25f, 0}, {0.15f, 0.15f, 0.15f}, Color::rgb(0xFFF6C0), {0, 0, 0},
         true);
    part("spark", burst, MeshShape::Sphere, {-0.22f, 0.15f, 0.1f}, {0.12f, 0.12f, 0.12f}, Color::rgb(0xFFF6C0),
         {0, 0, 0}, true);
    return burst;
}

// Where a mystery box is picked up: purple and gold cubes that swell and tumble for a second.
GameObject* boxBurst() {
    GameObject* burst = GameObject::Create("boxeffct");
    burst->AddComponent<BollEffcts>();
    // The colours are partly see-through, so the smaller gold cube, turned 45 degrees on two axes,
    // shows inside the purple one.
    part("box", burst, MeshShape::Box, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, Color(0.75f, 0.35f, 0.95f, 0.45f), {0, 0, 0}, true);
    part("band", burst, MeshShape::Box, {0, 0, 0}, {0.3f, 0.3f, 0.3f}, Color(1.0f, 0.8f, 0.2f, 0.6f), {45, 45, 0}, true);
    return burst;
}

}  // namespace

float startGroundTop() {
    // The bottom of the standing capsule in world space: root height, plus the capsule's centre,
    // minus half its height. With a centre at 0 and a height of 2, for instance, it would be 0.8 +
    // 0 - 1 = -0.2.
    return kRunnerHeight + Playermuving::standingShape.center.y - Playermuving::standingShape.height / 2;
}

// Creates the player root with its physics first, then the figures, then whatever hangs on them,
// and stores each piece in Playermuving as it goes. Helper objects for controls, items and the
// companion are made last and stand outside the player.
void buildRunner(engine::World&) {
    GameObject* runner = GameObject::Create("player");
    runner->tag = tags::kPlayer;
    runner->transform().setPosition({0, kRunnerHeight, 0});
    auto* body = runner->AddComponent<engine::Rigidbody>();
    body->useGravity = true;
    body->mass = 1;
    auto* capsule = runner->AddComponent<engine::CapsuleCollider>();
    // The same standing shape that startGroundTop reads. Using other numbers here would start the
    // runner floating above the ground or sunk into it.
    capsule->center = Playermuving::standingShape.center;
    capsule->radius = Playermuving::standingShape.radius;
    capsule->height = Playermuving::standingShape.height;
    // Axis 1 is y, so the capsule stands upright.
    capsule->direction = 1;
    // Added before the objects it refers to exist. Its references are filled in by the lines
    // below, so code that runs while the component is being added cannot count on them.
    auto* pm = runner->AddComponent<Playermuving>();

    node("head", runner, {0, 0.7f, 0});
    const Figure chinh = boy(runner);
    const Figure nvgirl = girl(runner);
    const Figure gau = bear(runner);
    const Figure claus = santa(runner);
    // Index 0 is the boy, 1 the girl, 2 the bear and 3 Santa.
    pm->Allplayer = {chinh.root, nvgirl.root, gau.root, claus.root};
    // Santa has no entry of its own in the choice, so the scene starts with it: every other
    // saved choice replaces it.
    pm->playermodol = claus.root;

    // The three characters that can be chosen have a board each, under their own root so that it
    // goes with the figure. Santa gets none.
    GameObject* vanChinh = boardUnder("van", "vantranform", chinh.root, -0.05f);
    GameObject* vanGirl = boardUnder("vangirl", "vantranformgirl", nvgirl.root, -0.05f);
    GameObject* vanGau = boardUnder("vangau", "vantranformgau", gau.root, -0.05f);
    // Hangs on the player itself, so its height is the figure root's -1 plus the usual -0.05. That
    // puts it level with the boards under the figures.
    GameObject* downvan = hidden(boardUnder("downvan", "vantranformdown", runner, -1.05f));
    pm->van = vanChinh;
    pm->vangirl = vanGirl;
    pm->vangau = vanGau;
    pm->downvan = downvan;
    // These names repeat the holder names given to boardUnder above and must be changed together
    // with them.
    pm->vantranform = vanChinh->FindChild("vantranform");
    pm->vantranformgirl = vanGirl->FindChild("vantranformgirl");
    pm->vantranformgau = vanGau->FindChild("vantranformgau");
    pm->vantranformdown = downvan->FindChild("vantranformdown");

    // Short flight: white wings on the back.
    GameObject* wings = hidden(node("baycao", runner, {0, 0.35f, -0.25f}));
    // Each wing spans 0.05 to 0.95 from the middle and is tilted by 12 degrees, with the sign
    // following the side so that the pair is mirrored.
    for (float side : {-1.0f, 1.0f}) {
        part("wing", wings, MeshShape::Box, {0.5f * side, 0.05f, 0}, {0.9f, 0.05f, 0.3f}, Color::rgb(0xFAFAFA),
             {0, 0, 12 * side});
        part("trail", wings, MeshShape::Box, {0.85f * side, 0.12f, -0.12f}, {0.2f, 0.03f, 0.1f},
             Color::rgb(0x4FC3F7), {0, 0, 12 * side}, true);
    }
    pm->baycao = wings;
    // Long flight: a jetpack with two flames.
    GameObject* jetpack = hidden(node("baycaodai", runner, {0, 0.3f, -0.3f}));
    for (float side : {-1.0f, 1.0f}) {
        part("tank", jetpack, MeshShape::Cylinder, {0.12f * side, 0, 0}, {0.18f, 0.6f, 0.18f}, Color::rgb(0x9EA7B0));
        part("cap", jetpack, MeshShape::Sphere, {0.12f * side, 0.3f, 0}, {0.18f, 0.18f, 0.18f}, Color::rgb(0xD32F2F));
    }
    pm->baycaodai = jetpack;
    // The x values match the two tanks at 0.12 to either side, so each flame sits under its own
    // tank.
    pm->baycaodai1 = flame("baycaodai1", runner, -0.12f);
    pm->baycaodai2 = flame("baycaodai2", runner, 0.12f);

    // The spray can of the start and its paint cloud.
    GameObject* can = hidden(node("biinhxit", runner, {0.3f, 0.4f, 0.3f}));
    part("can", can, MeshShape::Cylinder, {0, 0, 0}, {0.08f, 0.2f, 0.08f}, Color::rgb(0xE53935));
    part("nozzle", can, MeshShape::Box, {0, 0.12f, 0}, {0.03f, 0.03f, 0.03f}, Color::rgb(0xFFFFFF));
    // Part of the can, so it shows and hides with it. The larger cloud below hangs on the player
    // and can be switched separately.
    part("mist", can, MeshShape::Sphere, {0, 0.15f, 0.25f}, {0.3f, 0.3f, 0.3f}, Color(0.3f, 0.9f, 0.4f, 0.5f),
         {0, 0, 0}, true);
    pm->biinhxit = can;
    pm->biinhxit2 = hidden(part("biinhxit2", runner, MeshShape::Sphere, {0.35f, 0.55f, 0.75f}, {0.45f, 0.45f, 0.45f},
                                Color(0.95f, 0.4f, 0.8f, 0.45f), {0, 0, 0}, true));
    // The flash when a power-up is picked up.
    pm->itemeffct = hidden(part("itemeffct", runner, MeshShape::Sphere, {0, 0, 0}, {2.2f, 2.2f, 2.2f},
                                Color(1.0f, 0.95f, 0.4f, 0.35f), {0, 0, 0}, true));
    // Only a name and a build function are stored. Neither burst exists in the scene until the
    // prefab is used.
    pm->destroicoin = engine::Prefab{"destroicoin", coinBurst};
    pm->boxeffct = engine::Prefab{"boxeffct", boxBurst};

    pm->magnet = magnetLook(runner);
    pm->magnet1 = fieldRing("magnet1", runner, 0.6f, 0.35f);
    pm->magnet2 = fieldRing("magnet2", runner, 0.8f, 0.5f);

    // The sneakers start on the girl's feet; the boy and the bear wear them on their anchors,
    // which sit where a shoe moved 0.2 (the bear's left: 0.1) across lands on the foot.
    pm->giayleft = sneaker("giayleft", nvgirl.footL, -1);
    pm->giayrigh = sneaker("giayrigh", nvgirl.footR, 1);
    pm->tagettranformgiayleft = node("tagettranformgiayleft", chinh.footL, {-0.2f, 0, 0});
    pm->tagettranformgiayright = node("tagettranformgiayright", chinh.footR, {-0.2f, 0, 0});
    pm->tagettranformgiayleftgau = node("tagettranformgiayleftgau", gau.footL, {-0.1f, 0, 0});
    pm->tagettranformgiayrightgau = node("tagettranformgiayrightgau", gau.footR, {-0.2f, 0, 0});
    // There is a single pair of sneakers, and all four poses are given the same two objects,
    // Santa's included. The pair must therefore exist before this loop.
    for (const Figure* f : {&chinh, &nvgirl, &gau, &claus})
        if (auto* pose = f->root->GetComponent<CharacterPose>()) pose->felt = {pm->giayleft, pm->giayrigh};

    // The sign picks the side: positive x is right, as with the figures' limbs.
    pm->Rightcheck = sideDetector("Rightcheck", runner, 1);
    pm->LeftCheck = sideDetector("LeftCheck", runner, -1);

    // A separate object and not a child of the player, so it starts at the same spot but does not
    // move along by itself.
    GameObject* companion = GameObject::Create("checkdie");
    companion->transform().setPosition({0, kRunnerHeight, 0});
    pm->checkdie = companion;
    pm->tranformlimzcheckjump = 0;

    GameObject* controls = GameObject::Create("controls");
    controls->AddComponent<SwipeControls>();
    controls->AddComponent<input>();

    GameObject::Create("Manageritem")->AddComponent<Manageritem>();
}

void buildStartGround(engine::World&) {
    const float top = startGroundTop();
    // The length of 420 divides into exactly seven pieces of 60, starting at -20 and ending at
    // 400. With a length that is not a multiple, the last slab and fences would run past the end
    // while the rails stopped at it.
    constexpr float kStart = -20;
    constexpr float kEnd = 400;
    constexpr float kPiece = 60;
    GameObject* ground = GameObject::Create("startground");
    const Color gravel = Color::rgb(0x8C7F6E);
    const Color wall = Color::rgb(0xB0A999);
    for (float z = kStart; z < kEnd; z += kPiece) {
        const float mid = z + kPiece / 2;
        // One unit thick and centred half a unit down, so its upper face is exactly at the height
        // the runner stands on.
        GameObject* slab = part("slab", ground, MeshShape::Box, {0, top - 0.5f, mid}, {12, 1, kPiece}, gravel);
        slab->AddComponent<engine::BoxCollider>();
        // Fences along both edges; brushing one is a side hit. They stand clear of the side
        // detectors of a runner that runs past an outer lane before its stop check pulls it
        // back, and within their reach once a swipe outwards takes it to the track's edge.
        for (float side : {-1.0f, 1.0f}) {
            // The inner face is at 4.35 - 0.2 = 4.15. A detector reaching 1 unit sideways meets it
            // once the runner's middle passes 3.15. Half the fence's height is added to the ground
            // top, so it stands on the slab.
            GameObject* fence =
                part("fence", ground, MeshShape::Box, {4.35f * side, top + 0.8f, mid}, {0.4f, 1.6f, kPiece}, wall);
            fence->tag = tags::kShipnotdie;
            fence->AddComponent<engine::BoxCollider>();
        }
    }
    // Ballast and rails are single pieces over the whole length, centred at 190, and not cut up
    // like the slabs. They have no colliders here: they rise up to 0.11 above the slabs and are
    // only to be seen, while the slabs carry the runner.
    const float length = kEnd - kStart;
    const float middle = (kStart + kEnd) / 2;
    for (float lane : track::kLanes) {
        part("ballast", ground, MeshShape::Box, {lane, top + 0.01f, middle}, {1.8f, 0.02f, length},
             Color::rgb(0x5E554A));
        // The rails lie 0.55 to each side of the lane, inside the ballast's half width of 0.9.
        // Their undersides are at 0.01, below the ballast's top at 0.02, so no gap shows.
        for (float side : {-1.0f, 1.0f})
            part("rail", ground, MeshShape::Box, {lane + 0.55f * side, top + 0.06f, middle}, {0.08f, 0.1f, length},
                 Color::rgb(0x9AA3AD));
    }
}

}  // namespace scene
