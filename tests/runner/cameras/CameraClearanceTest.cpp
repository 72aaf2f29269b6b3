#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "runner/Camerafolow.h"
#include "runner/powerups/PowerupFixture.h"
#include "support/CaseName.h"
#include "track/Tags.h"

using engine::Vector3;

namespace {

using support::PrintTo;

bool within(const engine::Transform& node, const engine::Transform& ancestor) {
    for (const engine::Transform* t = &node; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

// Whether the segment from `a` to `b` passes through the box (the slab method).
bool crosses(const Vector3& a, const Vector3& b, const engine::Bounds& box) {
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = b[axis] - a[axis];
        const float lo = box.min()[axis] - a[axis], hi = box.max()[axis] - a[axis];
        if (std::fabs(d) < 1e-7f) {
            if (lo > 0 || hi < 0) return false;
            continue;
        }
        enter = std::max(enter, std::min(lo / d, hi / d));
        leave = std::min(leave, std::max(lo / d, hi / d));
    }
    return enter <= leave;
}

enum class Moves { ShortFlight, Jetpack, Jumps };

struct ClearCase {
    std::string name;
    Moves moves;
    float bridgeY;  // where the track generator stands a bridge: between the lanes, or raised
};

class CameraClearance : public PowerupFixture, public ::testing::WithParamInterface<ClearCase> {};

// Bridges span the track one after another while the runner flies over them or jumps along
// under them: the camera never stands inside solid scenery, and no bridge deck ever lies
// between it and the runner to slice the view.
TEST_P(CameraClearance, TheCameraStaysOutOfSolidSceneryAndNoDeckHidesTheRunner) {
    const ClearCase& c = GetParam();
    engine::Store().SetInt("hd", 1);
    inRun();
    const float start = position().z;
    for (float z = start + 12; z < start + 500; z += 14)
        engine::GameObject::Instantiate(track().makeembridge, {0, c.bridgeY, z}, engine::Quaternion(1, 0, 0, 0));
    if (c.moves == Moves::ShortFlight) {
        ASSERT_TRUE(take(&Makesupway::makeitembay));
    } else if (c.moves == Moves::Jetpack) {
        ASSERT_TRUE(take(&Makesupway::makeitembaylong));
    }

    const engine::Transform& camera = Camerafolow::camfolowplayer->transform();
    const engine::Transform& body = runner().transform();
    std::vector<engine::Collider*> near;
    std::string inside, hidden;
    int overDecks = 0, underDecks = 0;
    for (int frame = 0; frame < 900 && Playermuving::isplay && inside.empty() && hidden.empty(); ++frame) {
        if (c.moves == Moves::Jumps && frame % 45 == 0) runner().Jump();
        frames(1);
        const Vector3 eye = camera.position();
        const Vector3 at = position();
        engine::PhysicsWorld& physics = engine::Physics::world();
        physics.overlapping(at - Vector3(12), at + Vector3(12), near);
        for (const engine::Collider* solid : near) {
            if (solid->isTrigger || !solid->enabled() || !solid->gameObject().activeInHierarchy()) continue;
            if (within(solid->transform(), body)) continue;
            const engine::Bounds b = solid->bounds();
            const Vector3 gap = glm::abs(eye - b.center) - b.extents;
            // Closer than the near clipping plane counts as inside: its faces are cut open.
            if (std::max(gap.x, std::max(gap.y, gap.z)) < 0.3f)
                inside = solid->gameObject().name + " at frame " + std::to_string(frame);
            if (solid->gameObject().tag != tags::kHeadship) continue;
            // Flying up through a deck the runner is inside it for a moment: nothing shows it.
            const Vector3 through = glm::abs(at - b.center) - b.extents;
            const bool passingThrough = std::max(through.x, std::max(through.y, through.z)) < 0.5f;
            if (!passingThrough && crosses(eye, at, b)) hidden = "at frame " + std::to_string(frame);
            const bool aboveIt = at.x >= b.min().x && at.x <= b.max().x && at.z >= b.min().z && at.z <= b.max().z;
            if (aboveIt && at.y > b.max().y) ++overDecks;
            if (aboveIt && at.y < b.min().y) ++underDecks;
        }
    }
    EXPECT_EQ(inside, "") << "the camera inside solid scenery";
    EXPECT_EQ(hidden, "") << "a bridge deck between the camera and the runner";
    // The run passed bridges the way the case says.
    EXPECT_GT(c.moves == Moves::Jumps ? underDecks : overDecks, 30);
}

INSTANTIATE_TEST_SUITE_P(Runs, CameraClearance,
                         ::testing::Values(ClearCase{"ShortFlightOverBridges", Moves::ShortFlight, 2.4f},
                                           ClearCase{"ShortFlightOverRaisedBridges", Moves::ShortFlight, 6.0f},
                                           ClearCase{"JetpackOverBridges", Moves::Jetpack, 2.4f},
                                           ClearCase{"JumpingUnderBridges", Moves::Jumps, 2.4f}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
