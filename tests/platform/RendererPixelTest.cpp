#include <functional>

#include "PixelFixture.h"
#include "engine/render/Camera.h"

namespace {

using engine::Color;
using engine::MeshShape;

bool isBlue(const Color& c) { return c.b > 0.5f && c.r < 0.3f && c.g < 0.3f; }

using ScenePixels = PixelTest;

TEST_F(ScenePixels, SkyGradientFillsAnEmptyScene) {
    // The state a frame of shapes leaves behind must not cull or hide the sky of the next.
    engine::GameObject* box = shape("box", MeshShape::Box, {0, 1, 0}, {1, 1, 1}, {1, 0, 0, 1});
    frame();
    box->SetActive(false);
    const Picture p = frame();
    const Color top = p.at(320, 355), low = p.at(320, 200);
    EXPECT_GT(top.b, top.r) << top;
    EXPECT_LT(top.r, low.r - 0.05f) << "top " << top << " near the horizon " << low;
}

TEST_F(ScenePixels, RedBoxStraightAheadIsRedAtTheCentreUnderTheSky) {
    shape("box", MeshShape::Box, {0, 1, 0}, {1, 1, 1}, {1, 0, 0, 1});
    const Picture p = frame();
    ASSERT_EQ(p.width(), 640);
    ASSERT_EQ(p.height(), 360);
    const Color centre = p.at(320, 180);
    EXPECT_GT(centre.r, 0.6f) << centre;
    EXPECT_LT(centre.g, 0.15f) << centre;
    EXPECT_LT(centre.b, 0.15f) << centre;
    // The sky darkens to its top colour upwards.
    const Color top = p.at(320, 355), low = p.at(320, 200);
    EXPECT_GT(top.b, top.r) << top;
    EXPECT_LT(top.r, low.r) << "top " << top << " near the horizon " << low;
}

TEST_F(ScenePixels, FogReachesItsColourAtTheFarEndAndLeavesNearShapesAlone) {
    using engine::RenderSettings;
    RenderSettings::fogColor = {0.9f, 0.5f, 0.2f, 1};
    RenderSettings::fogStartDistance = 10;
    RenderSettings::fogEndDistance = 40;
    shape("near box", MeshShape::Box, {0, 1, 0}, {1, 1, 1}, {1, 0, 0, 1});
    // A green wall 100 units away over the upper left of the picture.
    shape("far wall", MeshShape::Box, {-55, 50, 100}, {90, 60, 1}, {0.1f, 0.8f, 0.2f, 1});

    RenderSettings::fog = false;
    const Picture clear = frame();
    RenderSettings::fog = true;
    const Picture fogged = frame();

    const Color wallClear = clear.at(150, 300), wallFogged = fogged.at(150, 300);
    EXPECT_GT(wallClear.g, wallClear.r) << "without fog the wall is green: " << wallClear;
    EXPECT_TRUE(closeTo(wallFogged, RenderSettings::fogColor)) << wallFogged;
    EXPECT_TRUE(closeTo(clear.at(320, 180), fogged.at(320, 180))) << clear.at(320, 180) << " vs " << fogged.at(320, 180);
}

struct Hiding {
    const char* name;
    std::function<void(engine::GameObject& box, engine::Camera& camera)> apply;
    bool drawn;
};

class HiddenShapes : public PixelTest, public ::testing::WithParamInterface<Hiding> {};

TEST_P(HiddenShapes, AreNotDrawn) {
    engine::GameObject* box = shape("blue box", MeshShape::Box, {0, 1, 0}, {1, 1, 1}, {0, 0, 1, 1});
    GetParam().apply(*box, *camera);
    const Color centre = frame().at(320, 180);
    EXPECT_EQ(isBlue(centre), GetParam().drawn) << GetParam().name << ": " << centre;
}

void farAway(engine::GameObject& box, int layer) {
    box.transform().setPosition({0, 1, 30});
    box.transform().setLocalScale({4, 4, 4});
    box.layer = layer;
}

INSTANTIATE_TEST_SUITE_P(
    Platform, HiddenShapes,
    ::testing::Values(
        Hiding{"shown", [](engine::GameObject&, engine::Camera&) {}, true},
        Hiding{"inactive object", [](engine::GameObject& box, engine::Camera&) { box.SetActive(false); }, false},
        Hiding{"inactive parent",
               [](engine::GameObject& box, engine::Camera&) {
                   engine::GameObject* parent = engine::GameObject::Create("parent");
                   box.transform().SetParent(&parent->transform());
                   parent->SetActive(false);
               },
               false},
        Hiding{"renderer disabled",
               [](engine::GameObject& box, engine::Camera&) { box.GetComponent<engine::MeshRenderer>()->setEnabled(false); },
               false},
        Hiding{"within its layer's cull distance",
               [](engine::GameObject& box, engine::Camera& camera) {
                   farAway(box, 9);
                   camera.layerCullDistances[9] = 50;
               },
               true},
        Hiding{"beyond its layer's cull distance",
               [](engine::GameObject& box, engine::Camera& camera) {
                   farAway(box, 9);
                   camera.layerCullDistances[9] = 20;
                   camera.layerCullDistances[0] = 100;
               },
               false},
        Hiding{"beyond the far clip plane",
               [](engine::GameObject& box, engine::Camera& camera) {
                   farAway(box, 0);
                   camera.farClipPlane = 20;
               },
               false},
        Hiding{"behind the camera",
               [](engine::GameObject& box, engine::Camera&) { box.transform().setPosition({0, 1, -10}); }, false}),
    [](const ::testing::TestParamInfo<Hiding>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(ScenePixels, OrthographicCameraKeepsSizesAtAnyDistance) {
    camera->orthographic = true;
    camera->orthographicSize = 5;
    // One unit is 36 pixels at a half-height of 5 units on a 360-pixel screen, near or far.
    shape("near", MeshShape::Box, {-3, 1, 0}, {1, 1, 1}, {1, 0, 0, 1});
    shape("far", MeshShape::Box, {3, 1, 60}, {1, 1, 1}, {1, 0, 0, 1});
    const Picture p = frame();
    auto redWidth = [&](int cx) {
        int n = 0;
        for (int x = cx - 40; x <= cx + 40; ++x) n += p.at(x, 180).r > 0.5f && p.at(x, 180).g < 0.2f ? 1 : 0;
        return n;
    };
    EXPECT_NEAR(redWidth(320 - 108), 36, 2);
    EXPECT_NEAR(redWidth(320 + 108), 36, 2);
}

}  // namespace
