/*
 * Builds four blocky people out of primitive shapes under one holder. A shared routine makes the
 * common body, from shoes to smile, in the colours it is handed. The public function calls it once
 * per character and hangs hats, hair or fur details on the root it returns, so these turn with the
 * figure but don't follow the arms.
 */
#include "scene/StandingFigures.h"

#include "engine/render/MeshRenderer.h"
#include "scene/ModelParts.h"

namespace scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshShape;

constexpr Color kWhite = Color::rgb(0xFFFFFF);

// Filled by position below: swapping two of the colours still compiles but dresses the figures
// wrongly.
struct Look {
    const char* key;
    Color skin, top, legs, shoes;
};

// The soles rest at y 0 and the face looks along +z, so a turn of 160 leaves it 20 degrees short
// of facing -z.
GameObject* figure(const Look& look, GameObject* holder, float turn, float armAngle) {
    GameObject* root = node(look.key, holder, {0, 0, 0}, {0, turn, 0});
    for (float side : {-1.0f, 1.0f}) {
        part("leg", root, MeshShape::Box, {0.11f * side, 0.44f, 0}, {0.16f, 0.84f, 0.18f}, look.legs);
        part("shoe", root, MeshShape::Box, {0.11f * side, 0.05f, 0.05f}, {0.18f, 0.1f, 0.3f}, look.shoes);
        // The pivot is the shoulder, with sleeve and hand hanging below it; multiplying by side
        // mirrors the angle, so a positive one lifts both arms outwards.
        GameObject* arm = node("arm", root, {0.29f * side, 1.46f, 0}, {0, 0, armAngle * side});
        part("sleeve", arm, MeshShape::Box, {0, -0.28f, 0}, {0.13f, 0.56f, 0.14f}, look.top);
        part("hand", arm, MeshShape::Sphere, {0, -0.62f, 0}, {0.13f, 0.13f, 0.13f}, look.skin);
    }
    part("body", root, MeshShape::Box, {0, 1.2f, 0}, {0.44f, 0.6f, 0.24f}, look.top);
    GameObject* head = part("face", root, MeshShape::Sphere, {0, 1.67f, 0}, {0.3f, 0.3f, 0.3f}, look.skin);
    // Offsets here are in the head's scaled space: 0.45 forward times 0.3 is 0.135, just inside
    // the face's 0.15 radius.
    for (float side : {-1.0f, 1.0f})
        part("eye", head, MeshShape::Sphere, {0.2f * side, 0.1f, 0.45f}, {0.15f, 0.15f, 0.15f}, Color::rgb(0x222222));
    part("smile", head, MeshShape::Box, {0, -0.2f, 0.47f}, {0.3f, 0.06f, 0.05f}, Color::rgb(0x8A2B2B));
    return root;
}

}  // namespace

void standingFigures(GameObject* holder, float turn, float armAngle) {
    GameObject* boy =
        figure({"nvchinh", Color::rgb(0xF1C27D), Color::rgb(0x2E6FD8), Color::rgb(0x243B6B), kWhite}, holder, turn, armAngle);
    part("cap", boy, MeshShape::Cylinder, {0, 1.82f, 0}, {0.32f, 0.1f, 0.32f}, Color::rgb(0xD83A2E));
    part("visor", boy, MeshShape::Box, {0, 1.79f, 0.17f}, {0.26f, 0.03f, 0.16f}, Color::rgb(0xD83A2E));

    GameObject* girl =
        figure({"nvgirl", Color::rgb(0xF5D0B0), Color::rgb(0xE85C9B), Color::rgb(0x6B4FA0), kWhite}, holder, turn, armAngle);
    const Color hair = Color::rgb(0x5A3620);
    part("hair", girl, MeshShape::Sphere, {0, 1.7f, -0.03f}, {0.32f, 0.3f, 0.31f}, hair);
    part("ponytail", girl, MeshShape::Capsule, {0, 1.64f, -0.22f}, {0.11f, 0.32f, 0.11f}, hair, {-25, 0, 0});
    // Spans y 0.83 to 1.01, covering the leg tops at 0.86 and the body's lower edge at 0.9.
    part("skirt", girl, MeshShape::Cylinder, {0, 0.92f, 0}, {0.5f, 0.18f, 0.32f}, Color::rgb(0x4B3A8A));

    const Color fur = Color::rgb(0x8B5A2B);
    GameObject* bear = figure({"nvgau", fur, fur, fur, Color::rgb(0x4A2E14)}, holder, turn, armAngle);
    for (float side : {-1.0f, 1.0f})
        part("ear", bear, MeshShape::Sphere, {0.12f * side, 1.8f, 0}, {0.11f, 0.11f, 0.07f}, fur);
    part("muzzle", bear, MeshShape::Sphere, {0, 1.62f, 0.13f}, {0.16f, 0.11f, 0.1f}, Color::rgb(0xD2A679));
    part("scarf", bear, MeshShape::Cylinder, {0, 1.5f, 0}, {0.3f, 0.07f, 0.28f}, Color::rgb(0xC0392B));

    const Color red = Color::rgb(0xC8102E);
    GameObject* santa = figure({"santa", Color::rgb(0xF5CBA7), red, red, Color::rgb(0x1A1A1A)}, holder, turn, armAngle);
    // Reaches z 0.18, in front of the shared smile at about 0.15, which it hides.
    part("beard", santa, MeshShape::Sphere, {0, 1.57f, 0.09f}, {0.27f, 0.24f, 0.18f}, kWhite);
    part("hat", santa, MeshShape::Cylinder, {0, 1.86f, -0.02f}, {0.26f, 0.14f, 0.26f}, red);
    part("pompom", santa, MeshShape::Sphere, {0, 1.99f, -0.14f}, {0.09f, 0.09f, 0.09f}, kWhite);
}

}  // namespace scene
