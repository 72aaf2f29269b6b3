#include "scene/TrackScene.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "decor/quaydoituong.h"
#include "runner/checkposisonplayer.h"
#include "scene/ModelParts.h"
#include "scene/RunnerScene.h"
#include "track/Chekdestroi.h"
#include "track/Cotdien.h"
#include "track/GoddCPUshow.h"
#include "track/HidecoinEffct.h"
#include "track/Intheitem.h"
#include "track/Makesupway.h"
#include "track/ShipMuvinginItro.h"
#include "track/Shipmuving.h"
#include "track/Tags.h"
#include "track/TrackLayout.h"
#include "track/coin.h"
#include "track/goodCPU.h"
#include "track/mapitro.h"
#include "track/paintcans.h"

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Prefab;
using engine::Vector3;

namespace scene {
namespace {

constexpr float kPiece = 80;
constexpr float kShortPiece = 40;
// Longer than this along the track, a collider is one of the volumes that travel with the runner.
constexpr float kTravellingVolumeSpan = 100;

// The walkable top of the track: where the runner's standing capsule ends.
float ground() { return startGroundTop(); }

// ---- building blocks ----

// A box between two corners of its parent's space.
GameObject* block(const char* name, GameObject* parent, const Vector3& lo, const Vector3& hi, Color color) {
    return part(name, parent, MeshShape::Box, (lo + hi) * 0.5f, hi - lo, color);
}

// Makes a part solid, with the tag the runner reacts to.
GameObject* solid(GameObject* go, std::string_view tag = GameObject::kUntagged) {
    go->tag = tag;
    go->AddComponent<engine::BoxCollider>();
    return go;
}

GameObject* hidden(GameObject* go) {
    go->SetActive(false);
    return go;
}

// A trigger volume of the given size on an unscaled object.
engine::BoxCollider* volume(GameObject* go, const Vector3& center, const Vector3& size) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->center = center;
    box->size = size;
    return box;
}

namespace palette {
const Color gravel = Color::rgb(0x8C7F6E);
const Color ballast = Color::rgb(0x5E554A);
const Color rail = Color::rgb(0x9AA3AD);
const Color sleeper = Color::rgb(0x6B4F3A);
const Color grass = Color::rgb(0x6E9B4A);
const Color concrete = Color::rgb(0xB9B3A8);
const Color darkConcrete = Color::rgb(0x8A857C);
const Color platformEdge = Color::rgb(0xF2C230);
const Color glass = Color::rgb(0x2B3A55);
const Color steel = Color::rgb(0x78909C);
const Color white = Color::rgb(0xF5F5F5);
const Color red = Color::rgb(0xE53935);
const Color black = Color::rgb(0x263238);
const Color lamp = Color::rgb(0xFF5252);
const Color light = Color::rgb(0xFFF8E1);
const Color gold = Color::rgb(0xFFC107);
const Color deepGold = Color::rgb(0xE0A000);
}  // namespace palette

// ---- the railway under every piece ----

// Ground, ballast, sleepers and the three pairs of rails over `length` units from the piece's start.
void railbed(GameObject* piece, float length, Color verge) {
    const float g = ground();
    const float mid = length / 2;
    solid(block("ground", piece, {-6, g - 1, 0}, {6, g, length}, palette::gravel));
    for (float side : {-1.0f, 1.0f})
        part("verge", piece, MeshShape::Box, {13 * side, g - 0.53f, mid}, {14, 1, length}, verge);
    for (float lane : track::kLanes) {
        part("ballast", piece, MeshShape::Box, {lane, g + 0.01f, mid}, {2.2f, 0.02f, length}, palette::ballast);
        for (float z = 1.25f; z < length; z += 2.5f)
            part("sleeper", piece, MeshShape::Box, {lane, g + 0.04f, z}, {2.0f, 0.05f, 0.3f}, palette::sleeper);
        for (float side : {-1.0f, 1.0f})
            part("rail", piece, MeshShape::Box, {lane + 0.6f * side, g + 0.11f, mid}, {0.08f, 0.12f, length},
                 palette::rail);
    }
}

GameObject* piece(const char* name, float startZ) {
    GameObject* go = GameObject::Create(name);
    go->transform().setPosition({0, 0, startZ});
    return go;
}

// A lamp on a post that blinks red; the lamp is the post's child "cd".
void signal(GameObject* parent, const Vector3& at) {
    GameObject* post = node("signal", parent, at);
    part("post", post, MeshShape::Cylinder, {0, 1.6f, 0}, {0.15f, 3.2f, 0.15f}, palette::black);
    part("head", post, MeshShape::Box, {0, 3.3f, 0}, {0.35f, 0.6f, 0.25f}, palette::black);
    part("cd", post, MeshShape::Sphere, {0, 3.4f, -0.14f}, {0.22f, 0.22f, 0.1f}, palette::lamp, {0, 0, 0}, true);
    post->AddComponent<Cotdien>()->setPictureOnly(true);
}

// An overhead-line mast beside the track with its arm reaching over the outer lane.
void mast(GameObject* parent, float side, float z) {
    const float g = ground();
    part("mast", parent, MeshShape::Box, {5.2f * side, g + 4, z}, {0.3f, 8, 0.3f}, palette::steel);
    part("arm", parent, MeshShape::Box, {3.6f * side, g + 7.6f, z}, {3.2f, 0.15f, 0.15f}, palette::steel);
}

void building(GameObject* parent, const Vector3& base, const Vector3& size, Color wall) {
    GameObject* house = node("building", parent, base);
    block("wall", house, {-size.x / 2, 0, -size.z / 2}, {size.x / 2, size.y, size.z / 2}, wall);
    // Rows of windows on the side that faces the track.
    const float face = base.x > 0 ? -size.x / 2 - 0.02f : size.x / 2 + 0.02f;
    for (float y = 1.5f; y + 1 < size.y; y += 2.5f)
        part("windows", house, MeshShape::Box, {face, y, 0}, {0.04f, 1.1f, size.z * 0.8f}, palette::glass);
    block("roof", house, {-size.x / 2 - 0.2f, size.y, -size.z / 2 - 0.2f}, {size.x / 2 + 0.2f, size.y + 0.3f, size.z / 2 + 0.2f},
          palette::darkConcrete);
}

// A platform along one side of the track from z0 to z1, with its yellow edge line.
void platform(GameObject* parent, float side, float z0, float z1) {
    const float g = ground();
    const float inner = 4.4f * side;
    const float outer = 9.0f * side;
    block("platform", parent, {std::min(inner, outer), g, z0}, {std::max(inner, outer), g + 1.0f, z1}, palette::concrete);
    block("edge", parent, {std::min(inner, inner + 0.3f * side), g + 1.0f, z0},
          {std::max(inner, inner + 0.3f * side), g + 1.02f, z1}, palette::platformEdge);
}

// A wall with graffiti that gets sprayed while the painter passes it.
void graffitiWall(GameObject* parent, float side, float z, Color paint) {
    const float g = ground();
    GameObject* wall = node("graffiti", parent, {5.6f * side, g, z});
    block("wall", wall, {-0.2f, 0, -4}, {0.2f, 3, 4}, Color::rgb(0xA1887F));
    part("tag", wall, MeshShape::Box, {-0.21f * side, 1.6f, -1}, {0.02f, 1.2f, 2.5f}, paint);
    part("tag", wall, MeshShape::Sphere, {-0.21f * side, 1.4f, 1.8f}, {0.02f, 1.4f, 1.4f}, Color::rgb(0x42A5F5));
    GameObject* mist = hidden(node("PHUN", wall, {-0.9f * side, 1.8f, 0}));
    for (float dz : {-1.0f, 0.2f, 1.3f})
        part("mist", mist, MeshShape::Sphere, {0, 0.3f * dz, dz}, {0.9f, 0.9f, 0.9f}, Color(paint.r, paint.g, paint.b, 0.5f),
             {0, 0, 0}, true);
    auto* spray = wall->AddComponent<paintcans>();
    spray->PHUN = mist;
    // The volume reaches the middle of the track, where the painter passes.
    volume(wall, {-2.8f * side, 1.5f, 0}, {5.8f, 4, 8});
}

// ---- the pieces ----

// A station: platforms on both sides with a canopy, lamps and a station house.
GameObject* buildMap1() {
    GameObject* map = hidden(piece("Map1", -1000));
    railbed(map, kPiece, palette::concrete);
    const float g = ground();
    for (float side : {-1.0f, 1.0f}) {
        platform(map, side, 4, 76);
        for (float z = 10; z < 72; z += 12) {
            part("column", map, MeshShape::Cylinder, {7.5f * side, g + 3, z}, {0.25f, 4, 0.25f}, palette::steel);
            part("lamp", map, MeshShape::Sphere, {5.0f * side, g + 4.3f, z + 6}, {0.3f, 0.3f, 0.3f}, palette::light,
                 {0, 0, 0}, true);
        }
        block("canopy", map, {side > 0 ? 4.6f : -9.5f, g + 5, 6}, {side > 0 ? 9.5f : -4.6f, g + 5.3f, 74},
              Color::rgb(0xD84315));
        building(map, {14 * side, g, 40}, {8, 7, 30}, Color::rgb(0xD9A066));
    }
    return map;
}

// The city: walls, buildings of different heights and a sprayed graffiti wall.
GameObject* buildMap2() {
    GameObject* map = hidden(piece("Map2", -1100));
    railbed(map, kPiece, palette::grass);
    const std::array<Color, 4> walls = {Color::rgb(0xB5651D), Color::rgb(0x8FA3B8), Color::rgb(0xE8D8C0),
                                        Color::rgb(0xC47F6B)};
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 4; ++i) {
            const float height = 8 + 5 * static_cast<float>((i + (side > 0 ? 1 : 0)) % 3);
            building(map, {(13 + static_cast<float>(i % 2)) * side, ground(), 10 + 20 * static_cast<float>(i)},
                     {7, height, 16}, walls[static_cast<std::size_t>(i)]);
        }
        mast(map, side, 20);
        mast(map, side, 60);
    }
    graffitiWall(map, -1, 40, Color::rgb(0xEC407A));
    graffitiWall(map, 1, 66, Color::rgb(0x66BB6A));
    return map;
}

// The short piece: open country with overhead-line masts, signals and hedges.
GameObject* buildShortPiece() {
    GameObject* map = GameObject::Create("makesupwaymap3");
    railbed(map, kShortPiece, palette::grass);
    const float g = ground();
    for (float side : {-1.0f, 1.0f}) {
        mast(map, side, 10);
        mast(map, side, 30);
        part("hedge", map, MeshShape::Box, {9 * side, g + 0.6f, 20}, {1.2f, 1.2f, 38}, Color::rgb(0x4E7A2E));
        for (float z : {6.0f, 24.0f}) {
            part("trunk", map, MeshShape::Cylinder, {12 * side, g + 1.5f, z}, {0.4f, 3, 0.4f}, Color::rgb(0x6D4C41));
            part("crown", map, MeshShape::Sphere, {12 * side, g + 4, z}, {3, 3, 3}, Color::rgb(0x558B2F));
        }
    }
    signal(map, {4.8f, ground(), 2});
    return map;
}

// The freight yard: stacked containers, a warehouse and a gantry over the far side.
GameObject* buildMap5() {
    GameObject* map = hidden(piece("Map5", -1300));
    railbed(map, kPiece, palette::darkConcrete);
    const float g = ground();
    const std::array<Color, 4> boxes = {Color::rgb(0x1E88E5), Color::rgb(0xE53935), Color::rgb(0x43A047),
                                        Color::rgb(0xFB8C00)};
    for (int i = 0; i < 6; ++i) {
        const float z = 6 + 12 * static_cast<float>(i);
        const Color c = boxes[static_cast<std::size_t>(i % 4)];
        block("container", map, {-10, g, z}, {-7.5f, g + 2.6f, z + 10}, c);
        if (i % 2 == 0) block("container", map, {-10, g + 2.6f, z + 1}, {-7.5f, g + 5.2f, z + 9}, boxes[static_cast<std::size_t>((i + 1) % 4)]);
    }
    building(map, {14, g, 40}, {10, 9, 60}, Color::rgb(0x90A4AE));
    for (float z : {20.0f, 60.0f}) {
        part("gantryleg", map, MeshShape::Box, {6, g + 9, z}, {0.5f, 18, 0.5f}, palette::platformEdge);
        part("gantryleg", map, MeshShape::Box, {-12, g + 9, z}, {0.5f, 18, 0.5f}, palette::platformEdge);
        part("gantrybeam", map, MeshShape::Box, {-3, g + 18.2f, z}, {18.5f, 0.6f, 0.6f}, palette::platformEdge);
    }
    return map;
}

// The cutting: retaining walls with lamps and a footbridge high above the flights.
GameObject* buildMap6hamcho() {
    GameObject* map = hidden(piece("Map6hamcho", -1400));
    railbed(map, kPiece, palette::grass);
    const float g = ground();
    for (float side : {-1.0f, 1.0f}) {
        block("retaining", map, {side > 0 ? 5.8f : -6.6f, g, 0}, {side > 0 ? 6.6f : -5.8f, g + 6, kPiece},
              palette::darkConcrete);
        for (float z = 8; z < kPiece; z += 16) signal(map, {5.4f * side, g, z});
    }
    block("footbridge", map, {-8, g + 18, 40}, {8, g + 18.6f, 42.5f}, palette::concrete);
    for (float side : {-1.0f, 1.0f})
        block("footbridgerail", map, {-8, g + 18.6f, side > 0 ? 42.3f : 40}, {8, g + 19.6f, side > 0 ? 42.5f : 40.2f},
              palette::steel);
    return map;
}

// The quiet piece: a tall station hall whose inside comes in three looks. Inside, the camera drops
// and coins are laid along the middle lane ("backmap").
GameObject* buildMap4(Makesupway& track) {
    GameObject* map = hidden(piece("map4", -1200));
    railbed(map, kPiece, palette::concrete);
    const float g = ground();
    for (float side : {-1.0f, 1.0f}) {
        platform(map, side, 2, 78);
        block("hallwall", map, {side > 0 ? 11.5f : -12, g, 0}, {side > 0 ? 12 : -11.5f, g + 18, kPiece},
              Color::rgb(0xBCAAA4));
    }
    for (float z = 4; z <= 76; z += 12) block("arch", map, {-12, g + 18, z}, {12, g + 19, z + 1}, palette::steel);
    part("roof", map, MeshShape::Box, {0, g + 19.3f, 40}, {24.5f, 0.4f, 80}, Color(0.75f, 0.85f, 0.9f, 0.6f));

    GameObject* zone = node("backmap", map, {0, 0, 0});
    zone->tag = tags::kBackmap;
    volume(zone, {0, g + 10, 40}, {8, 21, 76});

    // Three looks of the hall: adverts and benches, graffiti, and a market.
    GameObject* adverts = node("tha1", map, {0, 0, 0});
    for (float side : {-1.0f, 1.0f})
        for (float z = 12; z < 72; z += 15) {
            part("advert", adverts, MeshShape::Box, {11.3f * side, g + 4, z}, {0.1f, 2.5f, 5}, Color::rgb(0x29B6F6),
                 {0, 0, 0}, true);
            block("bench", adverts, {6 * side - 0.4f, g + 1, z - 1.5f}, {6 * side + 0.4f, g + 1.5f, z + 1.5f},
                  Color::rgb(0x8D6E63));
        }
    GameObject* graffiti = node("th2", map, {0, 0, 0});
    graffitiWall(graffiti, -1, 30, Color::rgb(0xAB47BC));
    graffitiWall(graffiti, 1, 55, Color::rgb(0xFFA726));
    GameObject* market = node("th3", map, {0, 0, 0});
    const std::array<Color, 3> awnings = {Color::rgb(0xEF5350), Color::rgb(0x66BB6A), Color::rgb(0xFFCA28)};
    for (int i = 0; i < 6; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float z = 10 + 10 * static_cast<float>(i);
        block("stall", market, {7 * side - 1, g + 1, z - 2}, {7 * side + 1, g + 2, z + 2}, Color::rgb(0xA1887F));
        block("awning", market, {7 * side - 1.3f, g + 3.2f, z - 2.3f}, {7 * side + 1.3f, g + 3.4f, z + 2.3f},
              awnings[static_cast<std::size_t>(i % 3)]);
    }
    track.tha1 = adverts;
    track.th2 = graffiti;
    track.th3 = market;
    return map;
}

// ---- obstacles ----

struct Livery {
    Color body, stripe, roof, front;
};

// One train car over the template's origin at height `origin`: its front ends a run, its sides
// bounce and its roof carries the runner. Windows and stripes are one band each, showing on both sides.
void car(GameObject* train, float origin, const Livery& look, bool headlights) {
    const float g = ground() - origin;
    const float side = 2.9f - origin;  // top of the sides; the roof lies above
    solid(block("body", train, {-1.05f, 0.2f - origin, -3.6f}, {1.05f, side, 3.9f}, look.body), tags::kShip);
    solid(block("front", train, {-1.05f, g, -3.9f}, {1.05f, side, -3.6f}, look.front), tags::kDie);
    solid(block("roof", train, {-1.05f, side, -3.9f}, {1.05f, 3.1f - origin, 3.9f}, look.roof), tags::kMai);
    block("windows", train, {-1.07f, 1.6f - origin, -3.2f}, {1.07f, 2.3f - origin, 3.5f}, palette::glass);
    block("stripe", train, {-1.07f, 1.15f - origin, -3.5f}, {1.07f, 1.35f - origin, 3.85f}, look.stripe);
    block("cab", train, {-0.8f, 1.7f - origin, -3.93f}, {0.8f, 2.4f - origin, -3.9f}, palette::glass);
    for (float z : {-2.6f, 2.6f})
        block("bogie", train, {-0.85f, g, z - 0.8f}, {0.85f, 0.2f - origin, z + 0.8f}, palette::black);
    if (!headlights) return;
    for (float x : {-0.6f, 0.6f})
        part("headlight", train, MeshShape::Sphere, {x, 0.7f - origin, -3.92f}, {0.3f, 0.3f, 0.1f}, palette::light,
             {0, 0, 0}, true);
}

const Livery kCommuter{Color::rgb(0xC62828), palette::white, Color::rgb(0x9E9E9E), Color::rgb(0xB71C1C)};
const Livery kFreight{Color::rgb(0x1565C0), Color::rgb(0xFBC02D), Color::rgb(0x90A4AE), Color::rgb(0x0D47A1)};
const Livery kExpress{Color::rgb(0xF9A825), palette::black, Color::rgb(0x616161), Color::rgb(0xF57F17)};

GameObject* commuterTrain() {
    GameObject* train = GameObject::Create("makeemtyshipdie1");
    car(train, 1.6f, kCommuter, false);
    return train;
}

GameObject* freightTrain() {
    GameObject* train = GameObject::Create("makeemtyshipdie2");
    car(train, 1.6f, kFreight, false);
    return train;
}

// A wagon whose deck slopes from the rails up to the height of a train roof: the runner runs up
// it onto the roofs behind.
GameObject* rampTrain() {
    constexpr float origin = 0.6f;
    GameObject* ramp = GameObject::Create("makeemtyship");
    const float g = ground();
    const float rise = 3.1f - g;
    const float run = 7.8f;
    const float angle = std::atan2(rise, run);
    const float length = std::hypot(rise, run) + 0.6f;  // reaches under the rails at the foot
    constexpr float thickness = 0.25f;
    // The deck's top face runs from (z -3.9, ground) to (z 3.9, roof height).
    const Vector3 topMiddle(0, (g + 3.1f) / 2 - origin, 0);
    const Vector3 normal(0, std::cos(angle), -std::sin(angle));
    const Vector3 along(0, std::sin(angle), std::cos(angle));
    const Vector3 center = topMiddle - normal * (thickness / 2) - along * 0.3f;
    solid(part("deck", ramp, MeshShape::Box, center, {2.1f, thickness, length}, Color::rgb(0xA1887F),
               {-angle * engine::math::kRad2Deg, 0, 0}),
          tags::kMai);
    solid(block("body", ramp, {-1.0f, 0.2f - origin, 0.5f}, {1.0f, 1.35f - origin, 3.9f}, Color::rgb(0x6D4C41)), tags::kShip);
    for (float x : {-1.0f, 1.0f})
        part("handrail", ramp, MeshShape::Box, center + Vector3(x, 0.25f, 0), {0.06f, 0.06f, length - 0.8f},
             palette::platformEdge, {-angle * engine::math::kRad2Deg, 0, 0});
    block("bogie", ramp, {-0.85f, g - origin, 1.8f}, {0.85f, 0.2f - origin, 3.4f}, palette::black);
    return ramp;
}

// The moving train: its root stays where the group put it and its child "tauchetdi" rolls.
GameObject* movingTrain() {
    constexpr float origin = 1.6f;
    GameObject* root = GameObject::Create("makeemtyshipdiemuving");
    GameObject* train = node("tauchetdi", root, {0, 0, 0});
    car(train, origin, kExpress, true);
    part("beacon", train, MeshShape::Sphere, {0, 3.2f - origin, -3.6f}, {0.3f, 0.3f, 0.3f}, palette::lamp, {0, 0, 0},
         true);
    root->AddComponent<Shipmuving>();
    return root;
}

// A striped board across a lane between two posts. Its top is `top`; from `bottom` down the lane is open.
void barrier(GameObject* bar, float origin, float bottom, float top, int stripes, bool solidPosts) {
    const float g = ground() - origin;
    solid(block("board", bar, {-1.1f, bottom - origin, -0.15f}, {1.1f, top - origin, 0.15f}, palette::white), tags::kDie);
    const float band = (top - bottom) / static_cast<float>(2 * stripes + 1);
    for (int i = 0; i < stripes; ++i) {
        const float y0 = bottom + band * static_cast<float>(2 * i + 1) - origin;
        block("stripe", bar, {-1.11f, y0, -0.16f}, {1.11f, y0 + band, 0.16f}, palette::red);
    }
    for (float x : {-1.12f, 1.12f}) {
        GameObject* post = block("post", bar, {x - 0.06f, g, -0.1f}, {x + 0.06f, top - origin + 0.1f, 0.1f}, palette::steel);
        if (solidPosts) solid(post, tags::kThanhchan);
    }
}

// Low enough to jump.
GameObject* smallBarrier() {
    GameObject* bar = GameObject::Create("makeembars_smore");
    barrier(bar, 0.5f, ground(), 1.05f, 1, false);
    return bar;
}

// A rolling runner passes under the boards of the two bigger barriers with room to spare for
// the side detectors it carries; a standing one meets them at head height.
constexpr float kBoardBottom = 1.5f;

// Jumped over or rolled under.
GameObject* bigBarrier() {
    GameObject* bar = GameObject::Create("makeembars_big");
    barrier(bar, 1.4f, kBoardBottom, 2.1f, 1, true);
    return bar;
}

// Too high to jump: rolled under.
GameObject* biggerBarrier() {
    GameObject* bar = GameObject::Create("makeembars_biger");
    barrier(bar, 2.0f, kBoardBottom, 3.0f, 2, true);
    return bar;
}

// A road bridge over the track: trains and roof-runners pass under its deck, and its piers between
// the lanes bounce a runner changing lane into them.
GameObject* bridge(const char* name, bool leftPier, bool rightPier) {
    constexpr float origin = 2.4f;
    GameObject* span = GameObject::Create(name);
    const float g = ground() - origin;
    solid(block("deck", span, {-8, 7.2f - origin, -2}, {8, 8.2f - origin, 2}, palette::concrete), tags::kHeadship);
    block("girder", span, {-8, 7.0f - origin, -1.6f}, {8, 7.2f - origin, 1.6f}, palette::darkConcrete);
    for (float z : {-1.9f, 1.9f})
        block("parapet", span, {-8, 8.2f - origin, z - 0.1f}, {8, 9.0f - origin, z + 0.1f}, palette::steel);
    for (float side : {-1.0f, 1.0f})
        block("abutment", span, {side > 0 ? 5.5f : -8, g, -2}, {side > 0 ? 8 : -5.5f, 7.2f - origin, 2},
              palette::darkConcrete);
    const std::array<std::pair<bool, float>, 2> piers = {{{leftPier, -1.25f}, {rightPier, 1.25f}}};
    for (const auto& [present, x] : piers)
        if (present) solid(block("pier", span, {x - 0.15f, g, -0.5f}, {x + 0.15f, 7.0f - origin, 0.5f}, palette::concrete), tags::kCau);
    return span;
}

// A power pole between two lanes, carrying its wires high over the trains.
GameObject* powerPole() {
    constexpr float origin = 2.0f;
    GameObject* pole = GameObject::Create("powerpoles");
    const float g = ground() - origin;
    solid(block("pole", pole, {-0.13f, g, -0.13f}, {0.13f, 8.0f - origin, 0.13f}, palette::steel), tags::kShipnotdie);
    block("base", pole, {-0.3f, g, -0.3f}, {0.3f, g + 0.4f, 0.3f}, palette::darkConcrete);
    block("crossarm", pole, {-1.4f, 7.6f - origin, -0.08f}, {1.4f, 7.8f - origin, 0.08f}, palette::steel);
    for (float x : {-1.2f, 1.2f})
        part("insulator", pole, MeshShape::Cylinder, {x, 7.45f - origin, 0}, {0.12f, 0.3f, 0.12f}, Color::rgb(0x8D6E63));
    return pole;
}

// ---- coins and pickups ----

// The spinning face of a coin, standing up towards the runner.
GameObject* coinFace(GameObject* parent) {
    GameObject* face = node("Coincon", parent, {0, 0, 0});
    part("rim", face, MeshShape::Cylinder, {0, 0, 0}, {0.8f, 0.1f, 0.8f}, palette::gold, {90, 0, 0}, true);
    part("inner", face, MeshShape::Cylinder, {0, 0, 0}, {0.55f, 0.12f, 0.55f}, palette::deepGold, {90, 0, 0});
    return face;
}

GameObject* coinBody(const char* name) {
    GameObject* c = GameObject::Create(name);
    c->tag = tags::kCoin;
    auto* sphere = c->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.5f;
    return c;
}

// A coin laid by the track: hidden and still until the visibility volume reaches it. Its face is
// only a picture, so a world that is never drawn lays its coins without one.
GameObject* trackCoin() {
    GameObject* c = coinBody("makeitemcoin");
    c->AddComponent<Chekdestroi>()->setEnabled(false);
    if (engine::World::current().drawsPictures()) hidden(coinFace(c));
    return c;
}

// A coin placed with the scenery: spinning from the start.
GameObject* sceneryCoin(GameObject* parent, const Vector3& at) {
    GameObject* c = coinBody("coin");
    c->transform().SetParent(&parent->transform(), false);
    c->transform().setLocalPosition(at);
    auto* spin = c->AddComponent<coin>();
    spin->rotaychidcoimian = coinFace(c);
    return c;
}

using Model = void (*)(GameObject*);

// A pickup: a turning model ("conitem") and a glow, both shown when the pickup volume reaches it.
// The model is built upright inside "shape"; "conitem" is turned so that its own z axis points up.
Prefab pickupTemplate(const char* name, std::string_view tag, Color glow, Model model) {
    return Prefab{name, [name, tag, glow, model] {
                      GameObject* item = GameObject::Create(name);
                      item->tag = tag;
                      auto* sphere = item->AddComponent<engine::SphereCollider>();
                      sphere->isTrigger = true;
                      sphere->radius = 0.7f;
                      item->AddComponent<Intheitem>()->setEnabled(false);
                      GameObject* turning = hidden(node("conitem", item, {0, 0, 0}, {-90, 0, 0}));
                      model(node("shape", turning, {0, 0, 0}, {90, 0, 0}));
                      hidden(part("glow", item, MeshShape::Sphere, {0, 0, 0}, {1.3f, 1.3f, 1.3f},
                                  Color(glow.r, glow.g, glow.b, 0.3f), {0, 0, 0}, true));
                      return item;
                  }};
}

// The volumes never set double coins turning, so the model turns itself.
void doubleCoins(GameObject* m) {
    m->AddComponent<quaydoituong>()->setPictureOnly(true);
    part("coin", m, MeshShape::Cylinder, {-0.2f, 0.05f, 0}, {0.65f, 0.1f, 0.65f}, palette::gold, {90, 0, 0}, true);
    part("coin", m, MeshShape::Cylinder, {0.2f, -0.05f, 0.06f}, {0.65f, 0.1f, 0.65f}, palette::gold, {90, 0, 0}, true);
    part("ribbon", m, MeshShape::Box, {0, -0.45f, 0.1f}, {0.7f, 0.18f, 0.05f}, palette::red);
}

void sneakers(GameObject* m) {
    part("sole", m, MeshShape::Box, {0, -0.3f, 0}, {0.4f, 0.12f, 0.8f}, palette::white);
    part("upper", m, MeshShape::Box, {0, -0.08f, -0.1f}, {0.38f, 0.35f, 0.55f}, Color::rgb(0x43A047));
    part("toe", m, MeshShape::Sphere, {0, -0.15f, 0.25f}, {0.38f, 0.25f, 0.35f}, Color::rgb(0x43A047));
    part("wing", m, MeshShape::Box, {0.25f, 0.05f, -0.2f}, {0.05f, 0.3f, 0.4f}, palette::white, {0, 0, -20});
}

void magnet(GameObject* m) {
    for (float x : {-0.25f, 0.25f}) {
        part("leg", m, MeshShape::Box, {x, 0.05f, 0}, {0.18f, 0.6f, 0.2f}, palette::red);
        part("tip", m, MeshShape::Box, {x, 0.42f, 0}, {0.19f, 0.15f, 0.21f}, Color::rgb(0xCFD8DC));
    }
    part("bend", m, MeshShape::Box, {0, -0.3f, 0}, {0.68f, 0.18f, 0.2f}, palette::red);
}

void wings(GameObject* m) {
    part("body", m, MeshShape::Capsule, {0, 0, 0}, {0.35f, 0.7f, 0.35f}, Color::rgb(0x1E88E5));
    for (float x : {-0.45f, 0.45f})
        part("wing", m, MeshShape::Box, {x, 0.1f, 0}, {0.6f, 0.06f, 0.3f}, palette::white, {0, 0, x > 0 ? 15.0f : -15.0f});
}

void jetpack(GameObject* m) {
    for (float x : {-0.17f, 0.17f}) {
        part("tank", m, MeshShape::Cylinder, {x, 0, 0}, {0.3f, 0.8f, 0.3f}, Color::rgb(0xB0BEC5));
        part("cap", m, MeshShape::Sphere, {x, 0.4f, 0}, {0.3f, 0.3f, 0.3f}, palette::red);
        part("flame", m, MeshShape::Sphere, {x, -0.5f, 0}, {0.2f, 0.35f, 0.2f}, Color::rgb(0xFF9800), {0, 0, 0}, true);
    }
}

void key(GameObject* m) {
    const Color blue = Color::rgb(0x29B6F6);
    part("ring", m, MeshShape::Cylinder, {0, 0.3f, 0}, {0.45f, 0.08f, 0.45f}, blue, {90, 0, 0}, true);
    part("shaft", m, MeshShape::Box, {0, -0.15f, 0}, {0.1f, 0.6f, 0.08f}, blue);
    part("bit", m, MeshShape::Box, {0.12f, -0.35f, 0}, {0.18f, 0.08f, 0.08f}, blue);
    part("bit", m, MeshShape::Box, {0.1f, -0.2f, 0}, {0.14f, 0.08f, 0.08f}, blue);
}

void mysteryBox(GameObject* m) {
    part("box", m, MeshShape::Box, {0, 0, 0}, {0.7f, 0.7f, 0.7f}, Color::rgb(0x8E24AA));
    part("band", m, MeshShape::Box, {0, 0, 0}, {0.72f, 0.15f, 0.72f}, palette::gold);
    part("band", m, MeshShape::Box, {0, 0, 0}, {0.15f, 0.72f, 0.72f}, palette::gold);
    part("bow", m, MeshShape::Sphere, {0, 0.4f, 0}, {0.3f, 0.15f, 0.3f}, palette::gold);
}

void hoverboard(GameObject* m) {
    part("board", m, MeshShape::Capsule, {0, 0, 0}, {0.5f, 1.3f, 0.12f}, Color::rgb(0xEC407A), {90, 0, 0});
    part("stripe", m, MeshShape::Box, {0, 0.07f, 0}, {0.12f, 0.02f, 1.1f}, Color::rgb(0x26C6DA), {0, 0, 0}, true);
}

// ---- the volumes that travel with the runner ----

// A volume that keeps level with the runner along the track (during a run), on the track's centre line.
GameObject* follower(const char* name, GameObject* runner, const Vector3& center, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform().setPosition(runner ? runner->transform().position() : Vector3(0, 0.8f, 0));
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    volume(go, center, size);
    if (runner) go->AddComponent<checkposisonplayer>()->taget = runner;
    return go;
}

// A glint on the coin last switched on in one lane.
GameObject* marker(const char* name) {
    return hidden(part(name, nullptr, MeshShape::Sphere, {0, 0, 0}, {0.25f, 0.25f, 0.25f}, palette::light, {0, 0, 0}, true));
}

// ---- the first game's tutorial course ----

// An arrow on the ground showing the swipe to make, shown as it comes near and put away when
// the runner reaches it.
GameObject* hint(GameObject* course, float z, float lane, float turn) {
    GameObject* sign = node("hint", course, {lane, ground() + 0.05f, z});
    sign->tag = tags::kHidecoin;
    volume(sign, {0, 1, 0}, {8, 3, 1});
    GameObject* arrow = hidden(node("arrow", sign, {0, 0, 0}, {0, turn, 0}));
    const Color green = Color::rgb(0x76FF03);
    part("shaft", arrow, MeshShape::Box, {0, 0, -0.3f}, {0.35f, 0.04f, 1.4f}, green, {0, 0, 0}, true);
    part("head", arrow, MeshShape::Box, {0.25f, 0, 0.45f}, {0.25f, 0.04f, 0.7f}, green, {0, -45, 0}, true);
    part("head", arrow, MeshShape::Box, {-0.25f, 0, 0.45f}, {0.25f, 0.04f, 0.7f}, green, {0, 45, 0}, true);
    return sign;
}

void placeIn(GameObject* course, GameObject* object, const Vector3& at) {
    object->transform().SetParent(&course->transform(), false);
    object->transform().setLocalPosition(at);
}

// Swipe right round a train, left back round another, jump the barriers, roll under the boards;
// the hints of the tutorial come at z 7.89, 28, 40 and 55.
GameObject* buildTutorial(Makesupway& track) {
    GameObject* course = hidden(GameObject::Create("maphd"));
    placeIn(course, commuterTrain(), {0, 1.6f, 20});
    placeIn(course, freightTrain(), {track::kRightLane, 1.6f, 42});
    for (float lane : track::kLanes) {
        placeIn(course, smallBarrier(), {lane, 0.5f, 52});
        placeIn(course, biggerBarrier(), {lane, 2.0f, 68});
    }
    track.hidecoin = {hint(course, 12, 0, 90), hint(course, 32, track::kRightLane, -90), hint(course, 45, 0, 0),
                      hint(course, 60, 0, 180)};
    for (float z = 16; z <= 30; z += 2) sceneryCoin(course, {track::kRightLane, track::kCoinHeight, z});
    for (float z = 40; z <= 46; z += 2) sceneryCoin(course, {0, 0.5f, z});
    for (int k = 0; k < 8; ++k) {
        const float rise = static_cast<float>(std::min(k, 7 - k));
        sceneryCoin(course, {0, 0.5f + rise, 46.4f + 1.6f * static_cast<float>(k)});
    }
    for (float z = 64; z <= 72; z += 2) sceneryCoin(course, {0, 0.5f, z});
    return course;
}

// ---- the start ----

// The end of the line behind the start, with its buffer stops.
void buildStart() {
    GameObject* start = piece("mainmap", -20);
    railbed(start, 20, palette::concrete);
    for (float lane : track::kLanes) {
        block("buffer", start, {lane - 1, ground(), 0.5f}, {lane + 1, ground() + 1.2f, 1.2f}, palette::red);
        block("bufferbeam", start, {lane - 1.1f, ground() + 0.7f, 1.2f}, {lane + 1.1f, ground() + 1.0f, 1.4f},
              palette::platformEdge);
    }
}

// A train that crosses the view behind the start line on its own track; neither train can touch the runner.
// Both go towards +x, one running backwards; the wagons trail behind the way it goes.
void crossingTrain(GameObject* parent, const char* name, float x, float z, float facing, const Livery& look) {
    GameObject* train = node(name, parent, {x, 1.6f, z}, {0, facing, 0});
    const float behind = facing < 0 ? 8.0f : -8.0f;
    for (float k : {0.0f, 1.0f, 2.0f}) {
        GameObject* wagon = node("wagon", train, {0, 0, behind * k});
        block("body", wagon, {-1.05f, 0.2f - 1.6f, -3.9f}, {1.05f, 1.5f, 3.9f}, look.body);
        block("windows", wagon, {-1.07f, 0, -3.2f}, {1.07f, 0.7f, 3.5f}, palette::glass);
        block("roof", wagon, {-1.05f, 1.5f, -3.9f}, {1.05f, 1.7f, 3.9f}, look.roof);
    }
    train->AddComponent<ShipMuvinginItro>();
}

// The station around the start that the menu shows, and the trains crossing behind it.
void buildIntro() {
    GameObject* intro = GameObject::Create("mapitro");
    auto* scenery = intro->AddComponent<mapitro>();
    GameObject* station = node("mapitroativer", intro, {0, 0, 0});
    const float g = ground();
    for (float side : {-1.0f, 1.0f}) {
        block("platform", station, {side > 0 ? 4.4f : -9, g, -20}, {side > 0 ? 9 : -4.4f, g + 1, 10}, palette::concrete);
        building(station, {15 * side, g, -5}, {9, 10, 26}, Color::rgb(0xE8D8C0));
        part("clock", station, MeshShape::Cylinder, {5.5f * side, g + 5, -2}, {1.2f, 0.15f, 1.2f}, palette::white,
             {0, 0, 90});
    }
    block("sign", station, {-3.5f, g + 6.5f, -19}, {3.5f, g + 8, -18.8f}, Color::rgb(0x1565C0));
    GameObject* crossing = node("CSSidie", intro, {0, 0, 0});
    block("yard", crossing, {-90, g - 1, -40}, {16, g - 0.05f, -20}, palette::gravel);
    for (float z : {-28.0f, -33.0f}) {
        block("crossbed", crossing, {-90, g - 0.05f, z - 1.2f}, {15, g + 0.02f, z + 1.2f}, palette::ballast);
        for (float dz : {-0.6f, 0.6f})
            block("crossrail", crossing, {-90, g + 0.02f, z + dz - 0.04f}, {15, g + 0.14f, z + dz + 0.04f}, palette::rail);
    }
    // Where the crossing trains go round, a portal hides the jump back.
    block("portal", crossing, {10, g, -36}, {16, g + 6, -25}, palette::darkConcrete);
    crossingTrain(crossing, "Shipmuvingright", -40, -28, -90, kCommuter);
    crossingTrain(crossing, "Shipmuvingleft", -80, -33, 90, kFreight);
    scenery->CSSidie = crossing;
    scenery->mapitroativer = station;
}

}  // namespace

Prefab standingTrain() { return Prefab{"makeemtyshipdie1", commuterTrain}; }

void buildTrack(engine::World& world) {
    // The volumes that travel with the runner span a whole piece of track and more; every look
    // along the track would otherwise reach back that far.
    engine::PhysicsWorld::of(world).setLongSpan(kTravellingVolumeSpan);
    GameObject* runner = GameObject::Find("player");

    buildStart();
    buildIntro();

    GameObject* root = GameObject::Create("makesupway");
    auto* track = root->AddComponent<Makesupway>();
    track->makesupway = root;
    track->Map1 = buildMap1();
    track->Map2 = buildMap2();
    track->Map4 = buildMap4(*track);
    track->Map5 = buildMap5();
    track->Map6hamcho = buildMap6hamcho();
    track->makesupwaymap3 = Prefab{"makesupwaymap3", buildShortPiece};
    track->MapHowToPlay = buildTutorial(*track);

    track->makeemtyshipdie1 = standingTrain();
    track->makeemtyshipdie2 = Prefab{"makeemtyshipdie2", freightTrain};
    track->makeemtyship = Prefab{"makeemtyship", rampTrain};
    track->makeemtyshipdiemuving = Prefab{"makeemtyshipdiemuving", movingTrain};
    track->makeembars_smore = Prefab{"makeembars_smore", smallBarrier};
    track->makeembars_big = Prefab{"makeembars_big", bigBarrier};
    track->makeembars_biger = Prefab{"makeembars_biger", biggerBarrier};
    track->makeembridge = Prefab{"makeembridge", [] { return bridge("makeembridge", true, true); }};
    track->makeembridgeleft = Prefab{"makeembridgeleft", [] { return bridge("makeembridgeleft", true, false); }};
    track->makeembridgerigh = Prefab{"makeembridgerigh", [] { return bridge("makeembridgerigh", false, true); }};
    track->powerpoles = Prefab{"powerpoles", powerPole};

    track->makeitemcoin = Prefab{"makeitemcoin", trackCoin};
    track->makeitemx2coin = pickupTemplate("makeitemx2coin", tags::kX2coin, palette::gold, doubleCoins);
    track->makeitemnhay = pickupTemplate("makeitemnhay", tags::kIteamgiay, Color::rgb(0x76FF03), sneakers);
    track->makeitemhutcoin = pickupTemplate("makeitemhutcoin", tags::kNamcham, palette::red, magnet);
    track->makeitembay = pickupTemplate("makeitembay", tags::kBay, Color::rgb(0x40C4FF), wings);
    track->makeitembaylong = pickupTemplate("makeitembaylong", tags::kBaycao, Color::rgb(0xFF9800), jetpack);
    track->makeitemkey = pickupTemplate("makeitemkey", tags::kKey, Color::rgb(0x29B6F6), key);
    track->makeitembox = pickupTemplate("makeitembox", tags::kHopqua, Color::rgb(0xE040FB), mysteryBox);
    track->makeitemvan = pickupTemplate("makeitemvan", tags::kVan, Color::rgb(0xEC407A), hoverboard);

    // The visibility volume reaches far past what the in-run camera shows ahead, so coins and
    // pickups are on before they come into sight, and every group placement lands inside it;
    // behind, it keeps a moving train until the train has rolled back to its place. It waits
    // switched off until a run starts. The pickup volume shares its box: a second box as long
    // would only double the physics work for every coin on the track.
    GameObject* visibility = follower("goodCPU", runner, {0, 0, 30}, {14, 40, 320});
    visibility->GetComponent<engine::BoxCollider>()->setEnabled(false);
    auto* cpu = visibility->AddComponent<goodCPU>();
    cpu->bum = marker("bum");
    cpu->bumleft = marker("bumleft");
    cpu->bumright = marker("bumright");
    visibility->AddComponent<GoddCPUshow>();
    follower("HidecoinEffct", runner, {0, 0, 1}, {10, 6, 3})->AddComponent<HidecoinEffct>();
    // The painter sets off the spray of the graffiti walls as the runner goes by.
    follower("pain", runner, {0, 0, 0}, {1, 2, 1});
}

}  // namespace scene
