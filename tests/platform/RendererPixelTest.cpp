/*
 * Renders small scenes through the platform frontend and checks colours at chosen pixels, counted
 * from the lower left of a 640 by 360 picture. A test places shapes, changes them, the camera or
 * the global RenderSettings, draws a frame and compares what came out. The parameterised suites
 * run one test body over a table of named cases, most of them pairing a callable that makes the
 * change with what should be seen after it. Many tests draw the same scene more than once, because
 * what the renderer keeps between frames must not outlive a change.
 */
#include <functional>
#include <utility>
#include <vector>

#include "PixelFixture.h"
#include "engine/render/Camera.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

using engine::Color;
using engine::MeshShape;

// Blue need only pass one half, which leaves room for shading. The sky has much blue in it too, so
// it is the limits on red and green that tell it from a blue shape.
bool isBlue(const Color& c) { return c.b > 0.5f && c.r < 0.3f && c.g < 0.3f; }

using ScenePixels = PixelTest;

TEST_F(ScenePixels, SkyGradientFillsAnEmptyScene) {
    // The state a frame of shapes leaves behind must not cull or hide the sky of the next.
    engine::GameObject* box = shape("box", MeshShape::Box, {0, 1, 0}, {1, 1, 1}, {1, 0, 0, 1});
    // This frame's picture is dropped; it is drawn so that the next one starts from the state left
    // by drawing a shape.
    frame();
    box->SetActive(false);
    const Picture p = frame();
    const Color top = p.at(320, 355), low = p.at(320, 200);
    EXPECT_GT(top.b, top.r) << top;
    // The margin of 0.05 makes a sky of one flat colour fail, as well as one whose gradient is
    // upside down.
    EXPECT_LT(top.r, low.r - 0.05f) << "top " << top << " near the horizon " << low;
}

TEST_F(ScenePixels, RedBoxStraightAheadIsRedAtTheCentreUnderTheSky) {
    shape("box", MeshShape::Box, {0, 1, 0}, {1, 1, 1}, {1, 0, 0, 1});
    const Picture p = frame();
    // The pixel positions below assume this size, so a different one ends the test here.
    ASSERT_EQ(p.width(), 640);
    ASSERT_EQ(p.height(), 360);
    // The box is level with the camera and its front face is 4.5 units away, so it spans about 35
    // pixels to each side of the centre.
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
    // The near box's front is 4.5 units from the camera, before the fog starts; the wall's is
    // about 104.5 units away, well past the 40 where the fog is complete.
    RenderSettings::fogStartDistance = 10;
    RenderSettings::fogEndDistance = 40;
    shape("near box", MeshShape::Box, {0, 1, 0}, {1, 1, 1}, {1, 0, 0, 1});
    // A green wall 100 units away over the upper left of the picture.
    shape("far wall", MeshShape::Box, {-55, 50, 100}, {90, 60, 1}, {0.1f, 0.8f, 0.2f, 1});

    // Both pictures show the same scene and differ in this switch alone, so a difference between
    // them comes from the fog.
    RenderSettings::fog = false;
    const Picture clear = frame();
    RenderSettings::fog = true;
    const Picture fogged = frame();

    // This pixel is 170 left of the centre and 120 above it. At 104.5 units that is about 57 units
    // left and 40 up, inside a wall that spans x from -100 to -10 and y from 20 to 80.
    const Color wallClear = clear.at(150, 300), wallFogged = fogged.at(150, 300);
    EXPECT_GT(wallClear.g, wallClear.r) << "without fog the wall is green: " << wallClear;
    EXPECT_TRUE(closeTo(wallFogged, RenderSettings::fogColor)) << wallFogged;
    EXPECT_TRUE(closeTo(clear.at(320, 180), fogged.at(320, 180))) << clear.at(320, 180) << " vs " << fogged.at(320, 180);
}

// One case of HiddenShapes: apply changes the box or the camera once the box is placed, and drawn
// says whether the centre should then be blue.
struct Hiding {
    const char* name;
    std::function<void(engine::GameObject& box, engine::Camera& camera)> apply;
    bool drawn;
};

class HiddenShapes : public PixelTest, public ::testing::WithParamInterface<Hiding> {};

TEST_P(HiddenShapes, AreNotDrawn) {
    engine::GameObject* box = shape("blue box", MeshShape::Box, {0, 1, 0}, {1, 1, 1}, {0, 0, 1, 1});
    // The change comes before the first frame, so these cases test shapes the renderer has not
    // drawn yet; ShapeLives covers hiding one that was already on the screen.
    GetParam().apply(*box, *camera);
    const Color centre = frame().at(320, 180);
    // Comparing with the expected flag lets cases that must stay visible share this body. Without
    // them, a renderer that drew nothing would pass.
    EXPECT_EQ(isBlue(centre), GetParam().drawn) << GetParam().name << ": " << centre;
}

// Moves the box to 35 units from the camera. Four times as large, it still covers about 19 pixels
// to each side of the centre, so a centre that is not blue means the box was left out, not that it
// was too small to hit.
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
                   // The box's own active flag stays set here, so the hiding has to come from its
                   // parent.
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
                   // The box is 35 units away, within the 50 allowed to its layer.
                   camera.layerCullDistances[9] = 50;
               },
               true},
        Hiding{"beyond its layer's cull distance",
               [](engine::GameObject& box, engine::Camera& camera) {
                   farAway(box, 9);
                   camera.layerCullDistances[9] = 20;
                   // Layer 0 would allow the box at 35 units, so it disappears only if the limit
                   // of its own layer, 20, is the one applied.
                   camera.layerCullDistances[0] = 100;
               },
               false},
        Hiding{"beyond the far clip plane",
               [](engine::GameObject& box, engine::Camera& camera) {
                   farAway(box, 0);
                   // The front of the enlarged box is 33 units away, so the whole of it lies past
                   // this plane. It is on layer 0, whose cull distance the case leaves alone.
                   camera.farClipPlane = 20;
               },
               false},
        Hiding{"behind the camera",
               [](engine::GameObject& box, engine::Camera&) { box.transform().setPosition({0, 1, -10}); }, false}),
    [](const ::testing::TestParamInfo<Hiding>& info) {
        // GoogleTest accepts letters, digits and underscores in a parameter name, so the readable
        // case names are converted: "inactive parent" becomes inactive_parent. Names must still
        // differ after this. The cast is needed because isalnum is undefined for negative char
        // values.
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
    // The far box is about 65 units from the camera; in perspective it would be some 5 pixels wide
    // instead of 36.
    shape("far", MeshShape::Box, {3, 1, 60}, {1, 1, 1}, {1, 0, 0, 1});
    const Picture p = frame();
    // Counts red pixels on the middle row in a window of 81 around cx. The window is more than
    // twice the expected 36, so a box drawn too wide is noticed as well as one too narrow.
    auto redWidth = [&](int cx) {
        int n = 0;
        for (int x = cx - 40; x <= cx + 40; ++x) n += p.at(x, 180).r > 0.5f && p.at(x, 180).g < 0.2f ? 1 : 0;
        return n;
    };
    // Three units off the axis at 36 pixels a unit puts the boxes 108 pixels from the centre.
    EXPECT_NEAR(redWidth(320 - 108), 36, 2);
    EXPECT_NEAR(redWidth(320 + 108), 36, 2);
}

}  // namespace

namespace {

// A blue box beside the edge of the view at the depth of the origin: its face nearest the
// edge is a little inside the view, or a little outside it.
struct EdgeCase {
    const char* name;
    int axis;    // 0: left and right edges, 1: bottom and top
    float side;  // -1 or +1
    bool inside;
};

class ViewEdge : public PixelTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ViewEdge, ShapeJustInsideIsDrawnAndJustOutsideIsNeverSent) {
    const EdgeCase& c = GetParam();
    // Camera at (0, 1, -5), 60° tall on a 16:9 picture; the box's far side is 5.5 units away.
    const float halfExtent = 5.5f * std::tan(glm::radians(30.0f)) * (c.axis == 0 ? 640.0f / 360.0f : 1.0f);
    // Signed distance from the view's axis to the side of the box that faces the axis. The view is
    // widest at the box's far side: 3.18 units vertically, 5.65 horizontally. For right_inside the
    // side is at 5.30, so a strip of it shows; for right_outside it is at 5.80, beyond the view at
    // the box's whole depth.
    const float nearFace = c.side * (halfExtent + (c.inside ? -0.35f : 0.15f));
    engine::Vector3 centre(0, 1, 0);
    // Half the box's unit size is added to get from that side to its middle. The offset starts
    // from the camera's height of 1, so the top and bottom cases are symmetrical.
    centre[c.axis] += nearFace + c.side * 0.5f;
    // What shows of an inside box is mostly its side, not its front, so emissive keeps the colour
    // from depending on the light.
    shape("edge box", MeshShape::Box, centre, {1, 1, 1}, {0, 0, 1, 1})->GetComponent<engine::MeshRenderer>()->emissive = true;
    const Picture p = frame();
    int blue = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) blue += isBlue(p.at(x, y)) ? 1 : 0;
    const auto& stats = frontend->renderer().stats();
    if (c.inside) {
        EXPECT_GT(blue, 0) << c.name;
        EXPECT_EQ(stats.drawn, 1) << c.name;
    } else {
        EXPECT_EQ(blue, 0) << c.name;
        EXPECT_EQ(stats.drawn, 0) << c.name;
        // No blue pixel would also result from clipping at the screen's edge. The counters show
        // that the box was dropped before it was drawn.
        EXPECT_EQ(stats.culled, 1) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Platform, ViewEdge,
                         ::testing::Values(EdgeCase{"left_inside", 0, -1, true}, EdgeCase{"left_outside", 0, -1, false},
                                           EdgeCase{"right_inside", 0, 1, true}, EdgeCase{"right_outside", 0, 1, false},
                                           EdgeCase{"bottom_inside", 1, -1, true}, EdgeCase{"bottom_outside", 1, -1, false},
                                           EdgeCase{"top_inside", 1, 1, true}, EdgeCase{"top_outside", 1, 1, false}),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// Shapes are placed once and kept; whatever changes one must show in the next frame.
enum class Seen { Sky, Blue, Green };

// Sky is the answer for whatever is neither blue nor green, so a wrong colour of another kind is
// reported as Sky too.
Seen seen(const Color& c) {
    if (isBlue(c)) return Seen::Blue;
    if (c.g > 0.8f && c.r < 0.2f && c.b < 0.2f) return Seen::Green;
    return Seen::Sky;
}

struct Change {
    const char* name;
    std::function<void(engine::GameObject& box, engine::GameObject& parent)> apply;
    Seen left, right;  // what the pixels left and right of the centre show
};

// The box starts left of the centre in view, and the two probes sit 90 pixels to either side. At
// 4.5 units its front face covers about 69 to 139 pixels from the centre, so a move from x -1.5 to
// 1.5 takes it from one probe to the other.
class ChangedShapes : public PixelTest, public ::testing::WithParamInterface<Change> {};

TEST_P(ChangedShapes, AreDrawnAsTheyNowAre) {
    engine::GameObject* parent = engine::GameObject::Create("parent");
    engine::GameObject* box = shape("box", MeshShape::Box, {-1.5f, 1, 0}, {1, 1, 1}, {0, 0, 1, 1});
    box->transform().SetParent(&parent->transform());
    box->GetComponent<engine::MeshRenderer>()->emissive = true;  // flat colour, easy to compare
    // Drawing before the change matters: it gives the renderer the chance to keep the old position
    // and colour, which the second frame must not show.
    const Picture before = frame();
    ASSERT_TRUE(isBlue(before.at(320 - 90, 180))) << before.at(320 - 90, 180);
    GetParam().apply(*box, *parent);
    const Picture after = frame();
    EXPECT_EQ(seen(after.at(320 - 90, 180)), GetParam().left) << after.at(320 - 90, 180);
    EXPECT_EQ(seen(after.at(320 + 90, 180)), GetParam().right) << after.at(320 + 90, 180);
}


INSTANTIATE_TEST_SUITE_P(
    Platform, ChangedShapes,
    ::testing::Values(
        Change{"moved", [](engine::GameObject& box, engine::GameObject&) { box.transform().setPosition({1.5f, 1, 0}); }, Seen::Sky,
               Seen::Blue},
        Change{"parent_moved", [](engine::GameObject&, engine::GameObject& parent) { parent.transform().setPosition({3, 0, 0}); },
               Seen::Sky, Seen::Blue},
        Change{"stretched",
               [](engine::GameObject& box, engine::GameObject&) {
                   // Four units wide and centred, the box reaches about 139 pixels to each side
                   // and covers both probes.
                   box.transform().setPosition({0, 1, 0});
                   box.transform().setLocalScale({4, 1, 1});
               },
               Seen::Blue, Seen::Blue},
        Change{"recoloured",
               [](engine::GameObject& box, engine::GameObject&) { box.GetComponent<engine::MeshRenderer>()->color = {0, 1, 0, 1}; },
               Seen::Green, Seen::Sky}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// A blue box in front of the camera, under a parent, and a parent kept hidden; each step changes
// them, before the next frame or during it (in an Update), and says what that frame shows at the
// centre.
struct Stage {
    engine::GameObject* box;
    engine::GameObject* parent;
    engine::GameObject* hiddenParent;
    // Looks the component up at each call, so it can be used only while both the box and its
    // renderer exist.
    engine::MeshRenderer& renderer() const { return *box->GetComponent<engine::MeshRenderer>(); }
};

// One step of a Life: act is run before the next frame, or from an Update inside it when
// duringTheFrame is set, and centre is what that same frame must show.
struct LifeStep {
    std::function<void(Stage&)> act;
    bool duringTheFrame;
    Seen centre;
};

struct Life {
    const char* name;
    std::vector<LifeStep> steps;
};

// Carries a step into the frame, so that the scene changes while the world is being updated and
// before it is drawn.
class RunsOnce : public engine::Component {
public:
    std::function<void()> act;
    void Update() override {
        // The callable is taken out of the member before it is called, so a later Update finds it
        // empty. The actors of earlier steps stay in the world and do nothing more.
        if (act) std::exchange(act, nullptr)();
    }
};

// A second shape, green, where the blue one stands: it ties with it in depth, so the one drawn
// first shows.
void addGreenTwin(Stage& s) {
    auto* twin = engine::GameObject::Create("twin", s.parent)->AddComponent<engine::MeshRenderer>();
    // The world position is copied so that the two shapes coincide; were their depths different,
    // the order of drawing would not decide which shows.
    twin->transform().setPosition(s.box->transform().position());
    twin->color = {0, 1, 0, 1};
    twin->emissive = true;
}

class ShapeLives : public PixelTest, public ::testing::WithParamInterface<Life> {};

TEST_P(ShapeLives, AreDrawnExactlyWhileShown) {
    Stage stage{nullptr, engine::GameObject::Create("parent"), engine::GameObject::Create("hidden parent")};
    stage.hiddenParent->SetActive(false);
    stage.box = shape("box", MeshShape::Box, {0, 1, 0}, {1, 1, 1}, {0, 0, 1, 1});
    // Parent and box both begin active, so the check below starts from a visible box that the
    // renderer has already drawn once.
    stage.box->transform().SetParent(&stage.parent->transform());
    stage.renderer().emissive = true;
    ASSERT_EQ(seen(frame().at(320, 180)), Seen::Blue);
    int n = 0;
    for (const LifeStep& step : GetParam().steps) {
        if (step.duringTheFrame) {
            // The references held by the callable stay valid because the frame that runs it is
            // drawn within this same pass of the loop.
            engine::GameObject::Create("actor")->AddComponent<RunsOnce>()->act = [&stage, &step] { step.act(stage); };
        } else {
            step.act(stage);
        }
        const Color centre = frame().at(320, 180);
        EXPECT_EQ(seen(centre), step.centre) << "after step " << ++n << ": " << centre;
    }
}

const auto hide = [](Stage& s) { s.box->SetActive(false); };
const auto show = [](Stage& s) { s.box->SetActive(true); };
// Used after a destruction to draw one more frame without touching the stage, whose pointers may
// no longer be valid by then.
const auto nothing = [](Stage&) {};

// In the last case blue and green stand in the same place, with green later in the scene. Green
// shows while blue is hidden or disabled, and blue must win again on its return, even when it is
// enabled in the middle of a frame.
INSTANTIATE_TEST_SUITE_P(
    Platform, ShapeLives,
    ::testing::Values(
        Life{"hidden_then_shown", {{hide, false, Seen::Sky}, {show, false, Seen::Blue}}},
        Life{"hidden_and_shown_before_a_frame",
             {{[](Stage& s) {
                   hide(s);
                   show(s);
               },
               false, Seen::Blue}}},
        Life{"renderer_disabled_then_enabled",
             {{[](Stage& s) { s.renderer().setEnabled(false); }, false, Seen::Sky},
              {[](Stage& s) { s.renderer().setEnabled(true); }, false, Seen::Blue}}},
        Life{"parent_hidden_then_shown",
             {{[](Stage& s) { s.parent->SetActive(false); }, false, Seen::Sky},
              {[](Stage& s) { s.parent->SetActive(true); }, false, Seen::Blue}}},
        Life{"moved_under_a_hidden_parent_and_back",
             {{[](Stage& s) { s.box->transform().SetParent(&s.hiddenParent->transform()); }, false, Seen::Sky},
              {[](Stage& s) { s.box->transform().SetParent(&s.parent->transform()); }, false, Seen::Blue}}},
        Life{"destroyed", {{[](Stage& s) { engine::GameObject::Destroy(s.box); }, false, Seen::Sky}, {nothing, false, Seen::Sky}}},
        Life{"parent_destroyed_at_once",
             {{[](Stage& s) { engine::GameObject::DestroyImmediate(s.parent); }, false, Seen::Sky}, {nothing, false, Seen::Sky}}},
        Life{"renderer_destroyed_at_once_object_kept",
             {{[](Stage& s) { engine::GameObject::DestroyImmediate(&s.renderer()); }, false, Seen::Sky}}},
        Life{"hidden_during_the_frame", {{hide, true, Seen::Sky}, {nothing, false, Seen::Sky}}},
        Life{"destroyed_during_the_frame",
             {{[](Stage& s) { engine::GameObject::Destroy(s.box); }, true, Seen::Sky}, {nothing, false, Seen::Sky}}},
        Life{"shown_during_the_frame", {{hide, false, Seen::Sky}, {show, true, Seen::Blue}}},
        Life{"moved_out_of_a_hidden_parent_during_the_frame",
             {{[](Stage& s) { s.box->transform().SetParent(&s.hiddenParent->transform()); }, false, Seen::Sky},
              {[](Stage& s) { s.box->transform().SetParent(nullptr); }, true, Seen::Blue}}},
        // Shapes tying in depth are drawn in the order of the scene, not in the order they were
        // last shown: the picture does not depend on what was hidden before.
        Life{"a_later_twin_loses_the_tie", {{addGreenTwin, false, Seen::Blue}}},
        Life{"a_later_twin_made_during_the_frame_loses_the_tie", {{addGreenTwin, true, Seen::Blue}}},
        Life{"the_tie_goes_back_to_the_first_shown_again",
             {{addGreenTwin, false, Seen::Blue},
              {hide, false, Seen::Green},
              {show, false, Seen::Blue},
              {[](Stage& s) { s.renderer().setEnabled(false); }, false, Seen::Green},
              {[](Stage& s) { s.renderer().setEnabled(true); }, true, Seen::Blue}}}),
    [](const ::testing::TestParamInfo<Life>& info) { return std::string(info.param.name); });

}  // namespace

TEST_F(ScenePixels, MirroredShapesShowTheirOutsideLitAsUnmirroredOnes) {
    shape("plain", MeshShape::Box, {-1.2f, 1, 0}, {1, 1, 1}, {1, 0, 0, 1});
    // One negative scale reverses the winding of the triangles. Unless that is allowed for, the
    // faces pointing away would be shown, or the light would fall on the wrong side.
    shape("mirrored", MeshShape::Box, {1.2f, 1, 0}, {-1, 1, 1}, {1, 0, 0, 1});
    // Two negative scales cancel out and leave the winding as it was, so treating any negative
    // scale as a mirroring would go wrong here.
    shape("mirrored twice", MeshShape::Cylinder, {0, 1, 3}, {-1, -1, 1}, {1, 0, 0, 1});
    const Picture p = frame();
    // The boxes stand symmetrically about the centre, so pixels 75 to either side hit matching
    // points of their front faces.
    const Color plain = p.at(320 - 75, 180), mirrored = p.at(320 + 75, 180);
    EXPECT_GT(plain.r, 0.6f) << plain;
    EXPECT_TRUE(closeTo(plain, mirrored)) << plain << " vs " << mirrored;
    EXPECT_GT(p.at(320, 180).r, 0.6f) << p.at(320, 180);
}

TEST_F(ScenePixels, ShapesUnseenForSecondsLookTheSameWhenSeenAgain) {
    // Out of sight long enough, the renderer lets go of what it kept of the shapes.
    engine::GameObject* plain = shape("plain", MeshShape::Box, {-1.2f, 1, 0}, {1, 1, 1}, {1, 0, 0, 1});
    engine::GameObject* mirrored = shape("mirrored", MeshShape::Cylinder, {1.2f, 1, 0}, {-1, 1, 1}, {0, 0, 1, 1});
    const Picture before = frame();
    plain->SetActive(false);
    mirrored->SetActive(false);
    // Runs the steps of a frame directly, 300 times, without taking a picture; the shapes stay
    // hidden throughout.
    for (int i = 0; i < 300; ++i) {
        frontend->pumpEvents(*world);
        world->step(frontend->frameTime());
        frontend->render(*world);
        frontend->present();
    }
    plain->SetActive(true);
    mirrored->SetActive(true);
    const Picture after = frame();
    // The loop below reads both pictures with the bounds of the first, so the sizes have to agree.
    ASSERT_EQ(before.width(), after.width());
    ASSERT_EQ(before.height(), after.height());
    int different = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const Color a = before.at(x, y), b = after.at(x, y);
            // Compared exactly, without a tolerance: the same scene drawn from rebuilt data should
            // give the same pixels.
            different += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(different, 0);
    // Two empty pictures would be equal as well; this makes sure the box really came back.
    EXPECT_GT(after.at(320 - 75, 180).r, 0.6f) << after.at(320 - 75, 180);
}

TEST_F(ScenePixels, ChangingTheLightRelightsShapesDrawnBefore) {
    using engine::RenderSettings;
    shape("box", MeshShape::Box, {0, 1, 0}, {1, 1, 1}, {1, 1, 1, 1});
    const Color lit = frame().at(320, 180);
    // The box is left untouched between the frames, so it can turn darker only if the new light
    // reaches a shape that was already drawn.
    RenderSettings::lightColor = {0, 0, 0, 1};
    RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
    const Color dim = frame().at(320, 180);
    EXPECT_LT(dim.r, lit.r - 0.3f) << "lit " << lit << ", dimmed " << dim;
}

TEST_F(ScenePixels, FarShapesAFewPixelsAcrossAreStillDrawnWhereTheyStand) {
    // 0.4 units 45 units away are under three pixels: the coarsest meshes, whose triangles
    // are checked for covering a pixel centre. One of each shape in each quarter of the view.
    const MeshShape shapes[] = {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Capsule};
    // At 45 units these offsets put the specks about 83 pixels to the side of the centre and 55
    // above or 42 below it, well apart and one to a quarter.
    const engine::Vector2 quarters[] = {{-12, 8}, {12, 8}, {-12, -6}, {12, -6}};
    // Each covers at least half a disc of its width on the screen; dropping triangles that do
    // reach a pixel centre leaves less.
    const float across = 0.4f * 180.0f / std::tan(glm::radians(30.0f)) / 45.0f;
    // The width comes to about 2.77 pixels. A disc of that width covers about 6 of them, 0.785
    // being a quarter of pi, and half of that rounds down to 3.
    const int minimumPixels = static_cast<int>(0.5f * 0.785f * across * across);
    for (MeshShape kind : shapes) {
        SCOPED_TRACE(static_cast<int>(kind));
        std::vector<engine::GameObject*> placed;
        for (const engine::Vector2& q : quarters) {
            placed.push_back(shape("speck", kind, {q.x, 1 + q.y, 40}, {0.4f, 0.4f, 0.4f}, {1, 0, 1, 1}));
            placed.back()->GetComponent<engine::MeshRenderer>()->emissive = true;
        }
        const Picture p = frame();
        int perQuarter[2][2] = {};
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) {
                const Color c = p.at(x, y);
                // The comparisons serve as indices: row 1 is the upper half and column 1 the right
                // half.
                if (c.r > 0.9f && c.b > 0.9f && c.g < 0.1f) ++perQuarter[y >= 180][x >= 320];
            }
        for (auto& row : perQuarter)
            for (int count : row) EXPECT_GE(count, minimumPixels);
        // Removed at once, so that the specks of one kind are not counted for the next.
        for (engine::GameObject* go : placed) engine::GameObject::DestroyImmediate(go);
    }
}
