#include <algorithm>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/InputDriver.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "support/CaseName.h"
#include "runner/emty.h"
#include "ui/FlowFixture.h"

using engine::Vector3;

namespace {

using support::PrintTo;

// A figure's place on the screen: the screen rectangle round each of its shapes that is shown,
// in pixels, and how near to the camera the figure comes.
struct Rect2 {
    float left, bottom, right, top;
    bool contains(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};
struct Silhouette {
    std::vector<Rect2> shapes;
    Rect2 bounds{1e9f, 1e9f, -1e9f, -1e9f};
    float nearest = 1e9f, farthest = -1e9f;
    bool onScreen() const {
        return bounds.right > 0 && bounds.left < static_cast<float>(engine::Screen::width) && bounds.top > 0 &&
               bounds.bottom < static_cast<float>(engine::Screen::height);
    }
    bool covers(float x, float y) const {
        return std::any_of(shapes.begin(), shapes.end(), [&](const Rect2& r) { return r.contains(x, y); });
    }
};

void addShapes(Silhouette& figure, const engine::Camera& camera, const engine::Transform& node) {
    const engine::GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    if (object.GetComponent<engine::MeshRenderer>()) {
        // Every shape is a unit shape scaled and placed by its transform: the corners of its unit
        // cube bound it.
        Rect2 r{1e9f, 1e9f, -1e9f, -1e9f};
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) {
                    const Vector3 p = camera.WorldToScreenPoint(node.TransformPoint({x, y, z}));
                    if (p.z <= camera.nearClipPlane) continue;
                    r = {std::min(r.left, p.x), std::min(r.bottom, p.y), std::max(r.right, p.x), std::max(r.top, p.y)};
                    figure.nearest = std::min(figure.nearest, p.z);
                    figure.farthest = std::max(figure.farthest, p.z);
                }
        if (r.left < r.right) {
            figure.shapes.push_back(r);
            const Rect2& b = figure.bounds;
            figure.bounds = {std::min(b.left, r.left), std::min(b.bottom, r.bottom), std::max(b.right, r.right),
                             std::max(b.top, r.top)};
        }
    }
    for (const engine::Transform* child : node.children()) addShapes(figure, camera, *child);
}

Silhouette silhouette(const engine::Camera& camera, const engine::GameObject& figure) {
    Silhouette s;
    addShapes(s, camera, figure.transform());
    return s;
}

// The share of the runner's shapes on the screen that the chaser's shapes cover, when the
// chaser is nearer the camera: sampled on a grid over the runner's screen box.
float coveredShare(const Silhouette& runner, const Silhouette& chaser) {
    if (chaser.shapes.empty() || chaser.nearest >= runner.farthest) return 0;
    constexpr int kGrid = 40;
    const auto width = static_cast<float>(engine::Screen::width);
    const auto height = static_cast<float>(engine::Screen::height);
    int seen = 0, covered = 0;
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            const float x = runner.bounds.left + (runner.bounds.right - runner.bounds.left) * (i + 0.5f) / kGrid;
            const float y = runner.bounds.bottom + (runner.bounds.top - runner.bounds.bottom) * (j + 0.5f) / kGrid;
            if (x < 0 || x > width || y < 0 || y > height || !runner.covers(x, y)) continue;
            ++seen;
            if (chaser.covers(x, y)) ++covered;
        }
    return seen == 0 ? 0 : static_cast<float>(covered) / static_cast<float>(seen);
}

struct SightCase {
    std::string name;
    int width, height;
    bool board;  // riding a hoverboard from the stock
};

class RunnerInSight : public FlowFixture, public ::testing::WithParamInterface<SightCase> {};

// The chaser closes in behind the runner at the start of every run and stays close for six
// seconds: the player must still see the runner all the time.
TEST_P(RunnerInSight, TheChaserNeverHidesTheRunnerInTheFirstTenSeconds) {
    const SightCase& c = GetParam();
    engine::Screen::width = c.width;
    engine::Screen::height = c.height;
    if (c.board) engine::Store().SetInt("van", 3);
    engine::Store().SetInt("hd", 1);
    toMenu();
    // The automatic player presses play and dodges what comes, changing lanes, jumping and
    // rolling as a player would.
    app::AutoPlayer player(1);
    app::InputDriver driver;
    std::uint64_t frame = 0;
    auto play = [&] {
        std::vector<app::InputCommand> commands;
        player.think(++frame, commands);
        for (const app::InputCommand& command : commands) driver.apply(command, *world);
        frames(1);
        player.observe(frame);
    };
    while (!Playermuving::isplay && frame < 600) play();
    ASSERT_TRUE(Playermuving::isplay);
    if (c.board) Playermuving::player->StartCoroutine(Playermuving::player->delayfordestroiitemmain());

    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    float worst = 0;
    int worstFrame = 0, chaserSeen = 0;
    for (int step = 0; step < 600; ++step) {
        play();
        ASSERT_TRUE(Playermuving::isplay) << "the run ended at frame " << frame;
        const Silhouette runner = silhouette(*camera, *Playermuving::player->playermodol);
        ASSERT_TRUE(runner.onScreen()) << "the runner is off the screen at frame " << frame;
        if (!emty::emtyplayer->con->activeInHierarchy()) continue;
        const Silhouette chaser = silhouette(*camera, *emty::emtyplayer->con);
        if (chaser.onScreen()) ++chaserSeen;
        const float share = coveredShare(runner, chaser);
        if (share > worst) {
            worst = share;
            worstFrame = static_cast<int>(frame);
        }
    }
    // The chaser is on the screen behind the runner for most of the start's chase.
    EXPECT_GT(chaserSeen, 300);
    // Two thirds of the runner are always in sight: head, body and arms.
    EXPECT_LE(worst, 1.0f / 3) << "at frame " << worstFrame;
}

INSTANTIATE_TEST_SUITE_P(Screens, RunnerInSight,
                         ::testing::Values(SightCase{"Landscape", 1280, 720, false},
                                           SightCase{"Portrait", 720, 1280, false},
                                           SightCase{"LandscapeOnABoard", 1280, 720, true},
                                           SightCase{"PortraitOnABoard", 720, 1280, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
