#include <map>
#include <sstream>
#include <string>

#include "track/TrackFixture.h"

namespace {

using ObstacleGroups = TrackFixture;

// The group table as the level designers wrote it: nine steps per group, '|' between steps,
// ',' between objects placed in the same step, a kind and a lane (L, M, R) per object.
const std::array<const char*, 15> kGroupTable = {
    /* 1 */ "T L | T L, T M, B R | T L | B L, b R, B M | | B L, T M, S R | T M, T R | T M, T R |",
    /* 2 */ "T L | T L | T L, B M | | T R, B M | T R | V M, T R | T R | V M, T R",
    /* 3 */ "B L, B R, T M | T M | T M, X R, S L | T M, T L | T L | T L, S M | T R, T M | T R, T M |",
    /* 4 */ "T L, S M | T R, T M, T L | T L, T M, T R | | T M, T R | S M | T L, T M, T R | T L, T M, T R |",
    /* 5 */ "B L | X R | | B L, B M, B R | T M, X L, b R | | | T M, X L, b R |",
    /* 6 */ "T M, S L, S R | T M, T L, T R | T M, S L, S R | T M, T L, T R | | T M, S L, S R | T M, T L, T R | "
            "T M, T L, T R |",
    /* 7 */ "b M | Br M | | P L, P R | | | | V L | V M",
    /* 8 */ "b M | P L, P R | | | | | BrR M | |",
    /* 9 */ "b M, P R | T L, T R | X M | | T R | | BrL M | |",
    /* 10 */ "b M, T M, T R, b L | | T L, T R, X M | | P L, P R | | b M | Br M |",
    /* 11 */ "b M, b R, b L | B M, B L | X R, X L | X R, X L | B M, X L | T M, T L | b R | T R, X M |",
    /* 12 */ "T R, T L, b M | | T M, P L | P R | T R, b M, X L | T R, X L | T R, T L | P M |",
    /* 13 */ "T L, b M, X R | T R | T M, S L | T L, T R | T M | T M | T M, T L, T R | T L, T R |",
    /* 14 */ "S L, S R | T L, T R | | T L, T R | V M | V M, B L, X R | P L, X M, P R | T R |",
    /* 15 */ "T R | T M, X L | T R | T L | T M | T L | T R | T M |",
};

// Each kind's template (by the name its copies carry), x for L / M / R and height; a moving
// train has no height of its own.
struct KindRule {
    std::string name;
    std::array<float, 3> x;
    float y;
};
const std::map<std::string, KindRule> kKinds = {
    {"T", {"makeemtyshipdie", {-2.5f, 0, 2.5f}, 1.6f}},  {"S", {"makeemtyship", {-2.5f, 0, 2.5f}, 0.6f}},
    {"V", {"makeemtyshipdiemuving", {-2.5f, 0, 2.5f}, -1}}, {"b", {"makeembars_smore", {-2.5f, 0, 2.5f}, 0.5f}},
    {"B", {"makeembars_big", {-2.5f, 0, 2.5f}, 1.4f}},    {"X", {"makeembars_biger", {-2.5f, 0, 2.5f}, 2.0f}},
    {"Br", {"makeembridge", {0, 0, 0}, 2.4f}},            {"BrL", {"makeembridgeleft", {0, 0, 0}, 2.4f}},
    {"BrR", {"makeembridgerigh", {0, 0, 0}, 2.4f}},       {"P", {"powerpoles", {-1.25f, 1.25f, 1.25f}, 2.0f}},
};
constexpr std::array<int, 15> kBuildOrder = {4, 2, 3, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

struct Expected {
    std::string kind;
    int lane;
    int step;
};

std::vector<Expected> parse(const char* row) {
    std::vector<Expected> out;
    std::stringstream steps(row);
    std::string step;
    for (int i = 1; std::getline(steps, step, '|'); ++i) {
        std::stringstream objects(step);
        std::string object;
        while (std::getline(objects, object, ',')) {
            std::stringstream words(object);
            std::string kind, lane;
            if (!(words >> kind >> lane)) continue;
            out.push_back({kind, lane == "L" ? 0 : (lane == "M" ? 1 : 2), i});
        }
    }
    return out;
}

// Every object of every group, in placement order: its kind, lane, height and its z offset
// from the group's first object. Heights of moving trains and the choice between the two
// standing-train templates carry over from group to group in build order.
TEST_F(ObstacleGroups, EveryGroupIsBuiltAsTheTableSays) {
    startUp();
    float height = 0;
    int standing = 0;
    for (int group : kBuildOrder) {
        SCOPED_TRACE("group " + std::to_string(group));
        const std::vector<Expected> expected = parse(kGroupTable[static_cast<std::size_t>(group - 1)]);
        const ObjectList& built = *track().mapemty(group);
        ASSERT_EQ(built.size(), expected.size());
        const float firstZ = zOf(built.front());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("object " + std::to_string(i));
            const KindRule& rule = kKinds.at(expected[i].kind);
            std::string name = rule.name;
            if (expected[i].kind == "T") name += (standing++ % 20) < 10 ? "1" : "2";
            if (rule.y >= 0) height = rule.y;
            EXPECT_EQ(built[i]->name, name);
            EXPECT_FLOAT_EQ(at(built[i]).x, rule.x[static_cast<std::size_t>(expected[i].lane)]);
            EXPECT_FLOAT_EQ(at(built[i]).y, height);
            EXPECT_NEAR(zOf(built[i]) - firstZ, 8.0f * static_cast<float>(expected[i].step - expected.front().step), 1e-3f);
        }
    }
    ObjectList all;
    for (int g = 1; g <= 15; ++g) all.insert(all.end(), track().mapemty(g)->begin(), track().mapemty(g)->end());
    EXPECT_TRUE(track().allemty == all);
}

TEST_F(ObstacleGroups, StandingTrainsComeTenFromEachTemplateInTurnStartingWithGroupFour) {
    startUp();
    auto trains = [&](int group) {
        std::string out;
        for (const auto& o : *track().mapemty(group))
            if (o->name == "makeemtyshipdie1" || o->name == "makeemtyshipdie2") out += o->name.back();
        return out;
    };
    EXPECT_EQ(trains(4), "111111111122222");
    EXPECT_EQ(trains(2), "22222111");
}

TEST_F(ObstacleGroups, MovingTrainsKeepTheHeightOfWhatWasPlacedBeforeThem) {
    startUp();
    const std::map<int, float> heights = {{2, 1.6f}, {7, 2.0f}, {14, 1.6f}};
    for (const auto& [group, y] : heights)
        for (const auto& o : *track().mapemty(group))
            if (o->name == "makeemtyshipdiemuving") {
                EXPECT_FLOAT_EQ(at(o).y, y) << "group " << group;
            }
}

// An empty template makes its placements create nothing, but the counter that switches the
// standing-train template still counts them.
TEST_F(ObstacleGroups, AnEmptyTemplatePlacesNothingAndStillCountsTowardsTheSwitch) {
    loadMainScene();
    track().makeemtyshipdie1 = {};
    track().makeembars_big = {};
    play(kStartUpFrames);
    const std::map<int, std::string> trains = {{4, "22222"}, {2, "22222"}, {3, "2222"}};
    for (const auto& [group, names] : trains) {
        std::string seen;
        for (const auto& o : *track().mapemty(group)) {
            EXPECT_NE(o->name, "makeembars_big");
            if (o->name == "makeemtyshipdie1" || o->name == "makeemtyshipdie2") seen += o->name.back();
        }
        EXPECT_EQ(seen, names) << "group " << group;
    }
    // Group 3 keeps its other obstacles: a bigger barrier and two ramps.
    EXPECT_EQ(track().mapemty(3)->size(), 7u);
}

}  // namespace
