#include <algorithm>
#include <string>

#include "engine/physics/Collision.h"
#include "engine/store/SettingsStore.h"
#include "runner/emty.h"
#include "track/TrackFixture.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

using engine::GameObject;
using engine::Prefab;
using engine::Vector3;

// Records what the runner's capsule runs into.
class ContactLog : public engine::Component {
public:
    std::vector<std::string> tags;
    float firstAtZ = 0;  // where the runner was when it first touched something tagged
    void OnCollisionEnter(const engine::Collision& contact) override {
        if (contact.gameObject->tag == "Untagged") return;
        if (tags.empty()) firstAtZ = transform().position().z;
        tags.push_back(contact.gameObject->tag);
    }
};

enum class Move { None, Jump, Roll, ToTheRight };

struct RunCase {
    const char* name;
    Prefab Makesupway::*obstacle;
    Vector3 at;
    Move move;
    float moveAtZ;
    const char* firstContact;  // "" for none at all
    bool getsPast;             // without a crash, the runner ends up beyond the obstacle
};

class ObstacleTemplates : public TrackFixture, public ::testing::WithParamInterface<RunCase> {};

// The real runner on the real ground, running at 15 into one obstacle on a clear track.
TEST_P(ObstacleTemplates, MeetTheRunnerTheWayAPlayerExpects) {
    const RunCase& r = GetParam();
    engine::Store().SetInt("hd", 1);
    startUp();
    noLayingPoints();
    track().Enable();
    GameObject::Instantiate(track().*r.obstacle, r.at, {1, 0, 0, 0});
    if (r.obstacle == &Makesupway::makeemtyship)  // a ramp leads onto a train
        GameObject::Instantiate(track().makeemtyshipdie1, r.at + Vector3(0, 1, 8), {1, 0, 0, 0});
    auto* log = runner().gameObject().AddComponent<ContactLog>();
    // The chaser is far behind, as in the middle of a run: a stumble alone does not end it.
    emty::die = 0;
    Playermuving::isplay = true;
    Playermuving::speedmuving = 15;
    bool moved = false;
    float highest = 0;
    for (int frame = 0; frame < 150; ++frame) {
        play(1);
        highest = std::max(highest, runner().transform().position().y);
        if (moved || runnerZ() < r.moveAtZ) continue;
        moved = true;
        if (r.move == Move::Jump) runner().Jump();
        if (r.move == Move::Roll) runner().StartCoroutine(runner().Muvingdow());
        if (r.move == Move::ToTheRight) runner().StartCoroutine(runner().Muvingleft());
    }
    Playermuving::isplay = false;
    EXPECT_EQ(log->tags.empty() ? std::string() : log->tags.front(), r.firstContact);
    if (std::string(r.firstContact) == "die") {
        EXPECT_LT(log->firstAtZ, r.at.z) << "met from the front";
    } else {
        EXPECT_EQ(runnerZ() > r.at.z + 4, r.getsPast) << "runner at " << runnerZ();
    }
    if (r.obstacle == &Makesupway::makeemtyship) {
        EXPECT_TRUE(std::all_of(log->tags.begin(), log->tags.end(), [](const std::string& t) { return t == "mai"; }));
        EXPECT_GT(highest, 3.9f);  // up on the train's roof
    }
}

INSTANTIATE_TEST_SUITE_P(
    Track, ObstacleTemplates,
    ::testing::Values(
        RunCase{"TrainFrontEndsTheRun", &Makesupway::makeemtyshipdie1, {0, 1.6f, 14}, Move::None, 0, "die", false},
        RunCase{"FreightTrainFrontToo", &Makesupway::makeemtyshipdie2, {0, 1.6f, 14}, Move::None, 0, "die", false},
        RunCase{"TrainSideBounces", &Makesupway::makeemtyshipdie1, {2.5f, 1.6f, 10}, Move::ToTheRight, 7, "ship", true},
        RunCase{"RampLeadsOntoTheRoof", &Makesupway::makeemtyship, {0, 0.6f, 12}, Move::None, 0, "mai", true},
        RunCase{"SmallBarrierInTheWay", &Makesupway::makeembars_smore, {0, 0.5f, 12}, Move::None, 0, "die", false},
        RunCase{"SmallBarrierJumped", &Makesupway::makeembars_smore, {0, 0.5f, 12}, Move::Jump, 7, "", true},
        RunCase{"BigBarrierInTheWay", &Makesupway::makeembars_big, {0, 1.4f, 12}, Move::None, 0, "die", false},
        RunCase{"BigBarrierRolledUnder", &Makesupway::makeembars_big, {0, 1.4f, 12}, Move::Roll, 9, "", true},
        RunCase{"BiggerBarrierTooHighToJump", &Makesupway::makeembars_biger, {0, 2.0f, 12}, Move::Jump, 7, "die", false},
        RunCase{"BiggerBarrierRolledUnder", &Makesupway::makeembars_biger, {0, 2.0f, 12}, Move::Roll, 9, "", true},
        RunCase{"PoleBetweenLanesBounces", &Makesupway::powerpoles, {1.25f, 2.0f, 10}, Move::ToTheRight, 9, "shipnotdie",
            true},
        RunCase{"BridgePierBounces", &Makesupway::makeembridge, {0, 2.4f, 9}, Move::ToTheRight, 8.5f, "cau", true},
        RunCase{"UnderTheBridgeInTheLane", &Makesupway::makeembridge, {0, 2.4f, 9}, Move::None, 0, "", true},
        RunCase{"RightBridgeLeavesTheLeftGapOpen", &Makesupway::makeembridgerigh, {0, 2.4f, 9}, Move::None, 0, "", true},
        RunCase{"MovingTrainComesAtTheRunner", &Makesupway::makeemtyshipdiemuving, {0, 1.6f, 50}, Move::None, 0, "die",
            false}),
    [](const auto& info) { return std::string(info.param.name); });

// A push along the track (a slope sliding the runner back) is not kept as speed: the runner's
// forward run is its own, and it never glides backwards over flat ground.
TEST_F(TrackFixture, APushAlongTheTrackIsNotKept) {
    engine::Store().SetInt("hd", 1);
    startUp();
    noLayingPoints();
    track().Enable();
    emty::die = 0;
    Playermuving::isplay = true;
    Playermuving::speedmuving = 15;
    play(30);
    runner().rb->velocity = {0, 0, -25};
    float last = runnerZ();
    for (int frame = 0; frame < 60; ++frame) {
        play(1);
        EXPECT_GT(runnerZ(), last) << "frame " << frame;
        last = runnerZ();
    }
    Playermuving::isplay = false;
}

}  // namespace
