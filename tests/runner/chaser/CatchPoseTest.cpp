#include <cmath>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "runner/CrashFixture.h"
#include "runner/IkEmty.h"
#include "runner/pose/PolicePose.h"
#include "support/CaseName.h"
#include "track/Tags.h"

using engine::Vector3;

namespace {

using support::PrintTo;

// A shown part of a figure: every part is a unit shape scaled and placed by its transform, so
// the box of its unit cube bounds it (a centre and three half axes in world space).
struct PartBox {
    std::string name;
    const engine::Transform* node;
    Vector3 center;
    Vector3 half[3];
};

void addParts(std::vector<PartBox>& parts, const engine::Transform& node) {
    if (!node.gameObject().activeInHierarchy()) return;
    if (node.gameObject().GetComponent<engine::MeshRenderer>()) {
        const engine::Matrix4& m = node.localToWorld();
        parts.push_back({node.gameObject().name, &node, node.TransformPoint({0, 0, 0}),
                         {Vector3(m[0]) * 0.5f, Vector3(m[1]) * 0.5f, Vector3(m[2]) * 0.5f}});
    }
    for (const engine::Transform* child : node.children()) addParts(parts, *child);
}

std::vector<PartBox> partsOf(const engine::GameObject& figure) {
    std::vector<PartBox> parts;
    addParts(parts, figure.transform());
    return parts;
}

// Whether two boxes overlap by more than `slack` (separating axes).
bool overlap(const PartBox& a, const PartBox& b, float slack) {
    std::vector<Vector3> axes;
    for (const Vector3& h : a.half) axes.push_back(h);
    for (const Vector3& h : b.half) axes.push_back(h);
    for (const Vector3& ha : a.half)
        for (const Vector3& hb : b.half) axes.push_back(glm::cross(ha, hb));
    const Vector3 d = b.center - a.center;
    for (Vector3 axis : axes) {
        const float length = glm::length(axis);
        if (length < 1e-6f) continue;
        axis /= length;
        float reach = 0;
        for (const Vector3& h : a.half) reach += std::fabs(glm::dot(h, axis));
        for (const Vector3& h : b.half) reach += std::fabs(glm::dot(h, axis));
        if (std::fabs(glm::dot(d, axis)) > reach - slack) return false;
    }
    return true;
}

bool within(const engine::Transform& node, const engine::Transform* ancestor) {
    for (const engine::Transform* t = &node; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

struct EndCase {
    std::string name;
    const char* character;
    float x;        // the lane the run ends in
    bool sideHit;   // caught by the chaser after a stumble, or a crash into a barrier
};

class CatchPose : public CrashFixture, public ::testing::WithParamInterface<EndCase> {};

// At the end of a run the player sees who caught whom: the runner stays on its feet, the
// officer stands beside it with a hand on its back, and the two figures never pass through each
// other while the crash, the grab and the revive window play.
TEST_P(CatchPose, TheRunnerStaysUprightAndTheOfficerBesideIt) {
    const EndCase& c = GetParam();
    engine::Store().SetString("nowcharacter", c.character);
    engine::Store().SetInt(c.character, 1);
    startRun();
    holdStill();
    placeRunner({c.x, position().y, position().z});
    frames(10);
    if (c.sideHit)
        enter(std::string(tags::kShip));
    else
        enter(std::string(tags::kDie));
    ASSERT_FALSE(Playermuving::isplay);
    emty& chaser = *emty::emtyplayer;
    ASSERT_TRUE(chaser.con->activeInHierarchy()) << "the officer is there to grab";
    const auto* pose = chaser.con->GetComponent<PolicePose>();
    const bool leftHand = IkEmty::iklegth > 0;
    ASSERT_NE(leftHand, IkEmty::iklegth1 > 0) << "one hand grabs";
    const engine::Transform* grabbingArm = &(leftHand ? pose->joints.armL : pose->joints.armR)->transform();

    const engine::GameObject& figure = *runner().playermodol;
    const engine::Transform& torso = *figure.transform().Find("rig/torso");
    const engine::Transform* hand = grabbingArm->Find("hand");
    ASSERT_NE(hand, nullptr);
    // A second into the revive window the grab has settled: the officer stands behind the
    // runner (beyond it as the camera sees it) and to its side, so he is in view beside it,
    // with his hand on its back.
    auto settled = [&] {
        const Vector3 officer = pose->joints.torso->transform().position();
        const Vector3 caught = torso.position();
        EXPECT_GT(officer.z, caught.z + 0.2f);
        EXPECT_GT(std::fabs(officer.x - caught.x), 0.5f);
        EXPECT_LT(glm::distance(hand->position(), IkEmty::IKMAGNET->maintaget->transform().position()), 0.12f);
    };
    float leastUpright = 1;
    std::string touching;
    // Until the revive window closes and the results cover the scene, while the next run is
    // prepared behind them.
    int frame = 0;
    for (; frame < 600 && anim("die") && touching.empty(); ++frame) {
        frames(1);
        if (frame == 60) settled();
        leastUpright = std::min(leastUpright, glm::dot(torso.TransformDirection({0, 1, 0}), Vector3(0, 1, 0)));
        const std::vector<PartBox> theirs = partsOf(*chaser.con);
        for (const PartBox& mine : partsOf(figure))
            for (const PartBox& his : theirs) {
                // The grabbing hand holds the runner's back.
                if ((his.name == "hand" || his.name == "cuff") && within(*his.node, grabbingArm)) continue;
                if (overlap(mine, his, 0.005f))
                    touching = "the runner's " + mine.name + " and the officer's " + his.name + " at frame " +
                               std::to_string(frame);
            }
    }
    EXPECT_GT(frame, 60) << "the revive window plays";
    EXPECT_EQ(touching, "") << "pass through each other";
    EXPECT_GT(leastUpright, std::cos(glm::radians(30.0f))) << "the runner's body leans more than 30 degrees";

}

INSTANTIATE_TEST_SUITE_P(Ends, CatchPose,
                         ::testing::Values(EndCase{"CrashInTheMiddleLane", "nvgirl", 0, false},
                                           EndCase{"CrashInTheLeftLane", "nvgirl", -2.5f, false},
                                           EndCase{"CaughtInTheRightLane", "nvchinh", 2.5f, true},
                                           EndCase{"CaughtInTheLeftLane", "nvgau", -2.5f, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
