#include <algorithm>
#include <string>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "runner/powerups/PowerupFixture.h"
#include "support/CaseName.h"

using engine::Vector3;

namespace {

using support::PrintTo;

// The screen rectangle, in pixels, round every shown shape under `node`.
struct ScreenBox {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;

    void add(const engine::Camera& camera, const engine::Transform& node) {
        if (!node.gameObject().activeInHierarchy()) return;
        // Every shape is a unit shape scaled and placed by its transform: its unit cube bounds it.
        if (node.gameObject().GetComponent<engine::MeshRenderer>())
            for (float x : {-0.5f, 0.5f})
                for (float y : {-0.5f, 0.5f})
                    for (float z : {-0.5f, 0.5f}) {
                        const Vector3 p = camera.WorldToScreenPoint(node.TransformPoint({x, y, z}));
                        // Behind the camera counts as far off the screen.
                        const float sy = p.z > camera.nearClipPlane ? p.y : 1e6f;
                        left = std::min(left, p.x);
                        right = std::max(right, p.x);
                        bottom = std::min(bottom, sy);
                        top = std::max(top, sy);
                    }
        for (const engine::Transform* child : node.children()) add(camera, *child);
    }

    // The share of the box inside a screen of this size.
    float shareInside(float width, float height) const {
        const float w = std::max(0.0f, std::min(right, width) - std::max(left, 0.0f));
        const float h = std::max(0.0f, std::min(top, height) - std::max(bottom, 0.0f));
        const float area = (right - left) * (top - bottom);
        return area > 0 ? w * h / area : 0;
    }
};

struct FlightCase {
    std::string name;
    PowerupFixture::Kind pickup;
    int width, height;
};

class FlightFraming : public PowerupFixture, public ::testing::WithParamInterface<FlightCase> {};

// From the pickup through the climb, the cruise and the way down to the track, the player
// always sees the runner they steer: most of it stays on the screen every frame.
TEST_P(FlightFraming, TheRunnerStaysOnTheScreenFromTakeOffToLanding) {
    const FlightCase& c = GetParam();
    engine::Screen::width = c.width;
    engine::Screen::height = c.height;
    engine::Store().SetInt("hd", 1);
    inRun();
    ASSERT_TRUE(take(c.pickup));

    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const auto flying = [] { return Manageritem::baycoin || Manageritem::baylongcoin; };
    float worst = 1, highest = 0;
    int worstFrame = -1, frame = 0;
    for (; frame < 60 * 60 && Playermuving::isplay && (flying() || position().y > 1.5f); ++frame) {
        frames(1);
        ScreenBox box;
        box.add(*camera, Playermuving::player->playermodol->transform());
        const float share = box.shareInside(static_cast<float>(c.width), static_cast<float>(c.height));
        highest = std::max(highest, position().y);
        if (share < worst) {
            worst = share;
            worstFrame = frame;
        }
    }
    ASSERT_TRUE(Playermuving::isplay) << "the run ended in the flight";
    ASSERT_FALSE(flying()) << "the flight had not landed after " << frame << " frames";
    // It was a flight: up to cruising height.
    EXPECT_GT(highest, 14);
    EXPECT_GE(worst, 0.75f) << "at frame " << worstFrame;
}

INSTANTIATE_TEST_SUITE_P(
    Flights, FlightFraming,
    ::testing::Values(FlightCase{"ShortFlightLandscape", &Makesupway::makeitembay, 1280, 720},
                      FlightCase{"ShortFlightPortrait", &Makesupway::makeitembay, 720, 1280},
                      FlightCase{"JetpackLandscape", &Makesupway::makeitembaylong, 1280, 720},
                      FlightCase{"JetpackPortrait", &Makesupway::makeitembaylong, 720, 1280}),
    [](const auto& info) { return info.param.name; });

}  // namespace
