/*
 * Fills the current world with a repeatable scene of a chosen size for drawing benchmarks. The
 * fixed parts come first, then coin rows until the number of shapes is reached, then a cut back to
 * the exact number, and last the interface. Shapes go through one helper that records them in
 * creation order and counts them, and the cut relies on that order. Places that look random come
 * from a fixed seed, so equal arguments give the same scene.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"

namespace bench {

// A stretch of railway as the game shows it, built from flat-coloured unit shapes: three
// lanes of track with sleepers, trains, power poles, coin rows, houses and trees on both
// sides, the runner, and an in-run interface of panels, buttons, bars and text lines. Used to
// measure what a frame of the game costs to draw.
class RailwayScene {
public:
    // What the finished scene holds: meshes follows the shapes as they are made and cut, while the
    // other two are taken from the arguments.
    struct Counts {
        int meshes = 0;
        int widgets = 0;
        int texts = 0;
    };

    // Exactly `meshes` shapes, `widgets` interface widgets (panels, icons, buttons, sliders)
    // and `texts` text lines.
    static Counts build(int meshes, int widgets, int texts) {
        // This builder goes away on return but the objects stay, since it holds only plain
        // pointers to them.
        RailwayScene s;
        s.camera();
        s.track();
        s.trains();
        s.poles();
        s.sides();
        s.runner();
        while (s.counts_.meshes < meshes) s.coinRow();
        // The fixed parts make 1285 shapes: 460 for the track, 144 for trains, 60 for poles, 610
        // for the sides and 11 for the runner. Asking for 1500 adds 43 rows of five coins and cuts
        // nothing; asking for 1503 adds 44 rows and cuts two coins. Below 1285 no coins are laid,
        // and the cut eats into the runner and then the sides.
        s.trim(meshes);
        s.interface(widgets, texts);
        return s.counts_;
    }

private:
    using Vector3 = engine::Vector3;
    using Color = engine::Color;

    // Gives a number from 0 up to but not including 1. The unsigned product wraps by design, and
    // dropping the low 8 bits leaves 24, which a float holds exactly, so the largest result is
    // 16777215 / 16777216 and never rounds up to 1. Each call moves the seed on, so an added call
    // shifts everything placed after it.
    float random() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<float>(seed_ >> 8) / 16777216.0f;
    }

    // The size runs along the shape's own axes, before it is turned: a cylinder's length is its y
    // size, whichever way it ends up pointing.
    engine::GameObject* shape(engine::MeshShape kind, const Vector3& at, const Vector3& size, const Color& color,
                              bool emissive = false, const Vector3& euler = {0, 0, 0}) {
        engine::GameObject* go = engine::GameObject::Create("shape");
        go->transform().setPosition(at);
        go->transform().setEulerAngles(euler);
        go->transform().setLocalScale(size);
        auto* mr = go->AddComponent<engine::MeshRenderer>();
        mr->shape = kind;
        mr->color = color;
        mr->emissive = emissive;
        shapes_.push_back(go);
        ++counts_.meshes;
        return go;
    }

    void camera() {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->transform().setPosition({0, 4.2f, -7});
        go->transform().setEulerAngles({12, 0, 0});
        auto* cam = go->AddComponent<engine::Camera>();
        cam->farClipPlane = 220;
        // The fog is set on the type and not on the camera, so it stays in force after the build.
        // It is complete at 180, short of the far plane at 220, so distant shapes fade out before
        // they are cut off.
        engine::RenderSettings::fog = true;
        engine::RenderSettings::fogStartDistance = 40;
        engine::RenderSettings::fogEndDistance = 180;
    }

    // The layers overlap a little in height so that no two top faces coincide: the bed ends at
    // 0.1, the sleepers at 0.16 and the rails at 0.27. The 450 sleepers are most of the track's
    // 460 shapes.
    void track() {
        shape(engine::MeshShape::Plane, {0, 0, 150}, {80, 1, 340}, Color::rgb(0x7a8a5a));
        for (float lane : {-2.5f, 0.0f, 2.5f}) {
            shape(engine::MeshShape::Box, {lane, 0.05f, 150}, {2.3f, 0.1f, 340}, Color::rgb(0x8c8579));
            for (float side : {-0.6f, 0.6f}) shape(engine::MeshShape::Box, {lane + side, 0.2f, 150}, {0.1f, 0.14f, 340}, Color::rgb(0xb4b8c0));
            for (int i = 0; i < 150; ++i)
                shape(engine::MeshShape::Box, {lane, 0.12f, -5.0f + i * 2.0f}, {1.8f, 0.08f, 0.35f}, Color::rgb(0x6b4a2f));
        }
    }

    void trains() {
        const Color bodies[] = {Color::rgb(0xd23c32), Color::rgb(0x2f6fc0), Color::rgb(0xe8b23a), Color::rgb(0x3d9a5b)};
        for (int t = 0; t < 6; ++t) {
            const float lane = (t % 3 - 1) * 2.5f;
            // A train of three cars is 37 long, from start - 6 to start + 31, so with 38 between
            // starts the next one begins one unit further on.
            const float start = 25.0f + t * 38.0f;
            const Color body = bodies[t % 4];
            for (int car = 0; car < 3; ++car) {
                // Cars are 12 long and 12.5 apart, which leaves a gap of half a unit.
                const float z = start + car * 12.5f;
                shape(engine::MeshShape::Box, {lane, 2.0f, z}, {2.2f, 3.0f, 12}, body);
                // Turned by 90 degrees about x, the cylinder's 11.6 length lies along the car and
                // its 0.6 becomes the height, which gives a flat rounded roof.
                shape(engine::MeshShape::Cylinder, {lane, 3.5f, z}, {2.0f, 11.6f, 0.6f}, Color::rgb(0xd8d8d8), false, {90, 0, 0});
                for (float side : {-1.11f, 1.11f})
                    shape(engine::MeshShape::Box, {lane + side, 2.5f, z}, {0.02f, 0.7f, 10}, Color::rgb(0xfff2b0), true);
                // Four wheels, turned about z so that their 0.2 thickness points across the track.
                for (float dz : {-4.0f, 4.0f})
                    for (float side : {-0.8f, 0.8f})
                        shape(engine::MeshShape::Cylinder, {lane + side, 0.45f, z + dz}, {0.8f, 0.2f, 0.8f}, Color::rgb(0x303030),
                              false, {0, 0, 90});
            }
        }
    }

    void poles() {
        for (int i = 0; i < 15; ++i) {
            const float z = i * 20.0f;
            for (float x : {-3.75f, 3.75f}) shape(engine::MeshShape::Cylinder, {x, 3, z}, {0.25f, 6, 0.25f}, Color::rgb(0x5a5f66));
            // The beam reaches 3.9 to each side, just past the outer edge of the poles at 3.875.
            shape(engine::MeshShape::Box, {0, 5.8f, z}, {7.8f, 0.2f, 0.2f}, Color::rgb(0x5a5f66));
            shape(engine::MeshShape::Sphere, {0, 5.8f, z}, {0.4f, 0.4f, 0.4f}, Color::rgb(0x9aa0a8));
        }
    }

    void sides() {
        const Color walls[] = {Color::rgb(0xe0d2b4), Color::rgb(0xc9a27e), Color::rgb(0xa9c4d8), Color::rgb(0xd9b8c4)};
        for (int i = 0; i < 80; ++i) {
            const float side = i % 2 ? 1.0f : -1.0f;
            const float x = side * (13 + random() * 10);
            // The integer division gives both houses of a pair the same z, one on each side:
            // houses 6 and 7 both stand at 22.5.
            const float z = (i / 2) * 7.5f;
            const float h = 4 + random() * 8;
            shape(engine::MeshShape::Box, {x, h / 2, z}, {6, h, 6}, walls[i % 4]);
            shape(engine::MeshShape::Box, {x, h + 0.4f, z}, {6.4f, 0.8f, 6.4f}, Color::rgb(0x8a3b2e));
            // The wall facing the track is 3 from the house's centre, so at 3.01 this thin panel
            // stands slightly out of it and is not hidden inside. Multiplying by the side picks
            // the inner wall on both sides.
            shape(engine::MeshShape::Box, {x - side * 3.01f, h * 0.6f, z}, {0.05f, 1.2f, 4}, Color::rgb(0xffe9a0), true);
            shape(engine::MeshShape::Box, {x - side * 3.01f, h * 0.3f, z}, {0.05f, 1.2f, 4}, Color::rgb(0x4a5968));
        }
        for (int i = 0; i < 100; ++i) {
            const float side = i % 2 ? 1.0f : -1.0f;
            const float x = side * (6 + random() * 5);
            const float z = i * 3.0f + random() * 2;
            const float h = 1.5f + random();
            shape(engine::MeshShape::Cylinder, {x, h / 2, z}, {0.35f, h, 0.35f}, Color::rgb(0x6b4a2f));
            shape(engine::MeshShape::Sphere, {x, h + 1.1f, z}, {2.4f, 2.6f, 2.4f}, Color::rgb(0x3f8f3a));
        }
        for (int i = 0; i < 30; ++i) {
            const float lane = (i % 3 - 1) * 2.5f;
            const float z = 14.0f + i * 9.0f;
            shape(engine::MeshShape::Box, {lane, 0.9f, z}, {2.2f, 0.5f, 0.2f}, Color::rgb(0xf2f2f2));
            // The red stripe is as thick as the white board, so it is moved slightly towards the
            // camera; otherwise their front faces would lie in one plane and flicker.
            shape(engine::MeshShape::Box, {lane, 0.9f, z - 0.01f}, {0.6f, 0.5f, 0.2f}, Color::rgb(0xd93a2b));
            shape(engine::MeshShape::Box, {lane, 0.35f, z}, {0.15f, 0.7f, 0.15f}, Color::rgb(0x505050));
        }
    }

    void runner() {
        const Color shirt = Color::rgb(0x2e86de), skin = Color::rgb(0xf1c27d), jeans = Color::rgb(0x34495e);
        shape(engine::MeshShape::Capsule, {0, 1.25f, 0}, {0.55f, 0.8f, 0.4f}, shirt);
        shape(engine::MeshShape::Sphere, {0, 1.95f, 0}, {0.42f, 0.45f, 0.42f}, skin);
        shape(engine::MeshShape::Box, {0, 2.2f, -0.02f}, {0.44f, 0.12f, 0.46f}, Color::rgb(0xe74c3c));
        for (float side : {-1.0f, 1.0f}) {
            // The sign of the side swings the two legs in opposite directions, and each arm below
            // swings against the leg on its own side.
            shape(engine::MeshShape::Capsule, {side * 0.15f, 0.45f, 0}, {0.2f, 0.85f, 0.2f}, jeans, false, {side * 15, 0, 0});
            shape(engine::MeshShape::Capsule, {side * 0.38f, 1.25f, 0}, {0.16f, 0.7f, 0.16f}, shirt, false, {-side * 20, 0, side * 10});
            shape(engine::MeshShape::Sphere, {side * 0.42f, 0.92f, 0.05f}, {0.15f, 0.15f, 0.15f}, skin);
            shape(engine::MeshShape::Box, {side * 0.15f, 0.06f, 0.08f}, {0.22f, 0.12f, 0.36f}, Color::rgb(0xf5f5f5));
        }
    }

    // Lane, distance and height repeat after 3, 40 and 80 rows, so a row falls on an earlier one
    // only after 240. Row 43, for example, is in the middle lane at z = 6 + 3 * 7 = 27, in the
    // raised layer, as 43 / 40 is odd.
    void coinRow() {
        const float lane = (coinRows_ % 3 - 1) * 2.5f;
        const float z = 6.0f + static_cast<float>(coinRows_ % 40) * 7.0f;
        const float height = coinRows_ / 40 % 2 ? 3.6f : 0.5f;
        for (int i = 0; i < 5; ++i)
            shape(engine::MeshShape::Cylinder, {lane, height + 0.3f, z + i * 1.2f}, {0.6f, 0.08f, 0.6f}, Color::rgb(0xffcc2e), true,
                  {90, 0, 0});
        ++coinRows_;
    }

    // Removes the newest shapes first, which are coins as long as any were laid. The pointer is
    // dropped together with the object, so the list never keeps a destroyed shape.
    void trim(int meshes) {
        while (counts_.meshes > meshes) {
            engine::GameObject::DestroyImmediate(shapes_.back());
            shapes_.pop_back();
            --counts_.meshes;
        }
    }

    engine::GameObject* element(const engine::Vector2& anchor, const engine::Vector2& position, const engine::Vector2& size,
                                engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create("ui", parent);
        go->AddComponent<engine::UIRect>()->place(anchor, position, size);
        return go;
    }

    void interface(int widgets, int texts) {
        const auto coin = coinSprite();
        for (int i = 0; i < widgets; ++i) {
            // Twelve to a row, with gaps of 8 across and 10 down: widget 13 is in column 1 of row
            // 1, at 124, -90.
            const int column = i % 12, row = i / 12;
            engine::GameObject* go = element({0, 1}, {20.0f + column * 104, -20.0f - row * 70}, {96, 60});
            // The four kinds take turns, so 60 widgets give 15 of each.
            switch (i % 4) {
                case 0: {
                    auto* img = go->AddComponent<engine::Image>();
                    img->color = {0.05f, 0.08f, 0.15f, 0.6f};
                    img->cornerRadius = 14;
                    break;
                }
                case 1: {
                    auto* img = go->AddComponent<engine::Image>();
                    img->color = {0.98f, 0.75f, 0.18f, 1};
                    img->cornerRadius = 30;
                    go->AddComponent<engine::Button>()->operation = "bench" + std::to_string(i);
                    break;
                }
                case 2: {
                    auto* slider = go->AddComponent<engine::Slider>();
                    // Only even numbers get here (2, 6, 10, 14, 18 and so on), so the sliders show
                    // 0.2, 0.6, 0, 0.4 and 0.8 in turn.
                    slider->value = static_cast<float>(i % 10) / 10.0f;
                    break;
                }
                // All the icons share the one sprite made above, so their number does not add
                // textures.
                default: go->AddComponent<engine::Image>()->sprite = coin; break;
            }
        }
        counts_.widgets = widgets;
        for (int i = 0; i < texts; ++i) {
            engine::GameObject* go = element({1, 0}, {-20, 20.0f + i * 30}, {420, 28});
            auto* t = go->AddComponent<engine::Text>();
            t->text = "Score " + std::to_string(1000 + i * 137) + "   Coins x" + std::to_string(i * 7);
            t->fontSize = 24;
            t->alignment = engine::TextAnchor::MiddleRight;
            t->bold = i % 2 == 0;
        }
        counts_.texts = texts;
    }

    // A gold disc with a darker rim, as the coin counter's icon.
    static std::shared_ptr<engine::Sprite> coinSprite() {
        constexpr int n = 64;
        // Starts fully transparent, so the pixels skipped outside the disc need no writing.
        std::vector<std::uint8_t> px(static_cast<std::size_t>(n) * n * 4, 0);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // With pixels 0 to 63, the middle of the image lies between 31 and 32, so 31.5
                // keeps the disc symmetric.
                const float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
                const float r = std::sqrt(dx * dx + dy * dy);
                std::uint8_t* p = &px[(static_cast<std::size_t>(y) * n + static_cast<std::size_t>(x)) * 4];
                if (r > 31) continue;
                const bool rim = r > 25;
                p[0] = rim ? 200 : 255;
                p[1] = rim ? 140 : 204;
                p[2] = rim ? 20 : 46;
                p[3] = 255;
            }
        return engine::Sprite::Create(std::make_shared<engine::Texture>(n, n, std::move(px)));
    }

    Counts counts_;
    // Not owned, and in creation order, which the cut from the end depends on.
    std::vector<engine::GameObject*> shapes_;
    int coinRows_ = 0;
    std::uint32_t seed_ = 12345;
};

}  // namespace bench
