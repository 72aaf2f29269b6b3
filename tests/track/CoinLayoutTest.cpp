/*
 * Checks where the track puts coins and pickups: single rows, whole group layouts, the quiet
 * piece, crash coins and the two flight trails. Most tests note the length of the track's coin
 * list, start one of its coroutines, play enough frames for it to finish and compare only the
 * coins added since. Group layouts and crash coins are written as short text placements, which
 * expand() turns into expected positions. Random choices are tested by fixing the seed, or by
 * running over many seeds.
 */
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/core/Random.h"
#include "engine/physics/SphereCollider.h"
#include "save/managerdata.h"
#include "track/TrackFixture.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

using engine::Vector3;

// Brings the track to rest before a test, so that coins added to its list afterwards come from the
// coroutines the test starts. The wait must follow startUp(), since coins of the opening groups
// would otherwise still arrive during the test.
class CoinLayout : public TrackFixture {
protected:
    void SetUp() override {
        startUp();
        noLayingPoints();
        seconds(1.5f);  // the opening groups' coins are all laid
    }
    // Positions of the coins registered since `from`, in the order they were laid.
    std::vector<Vector3> coinsSince(std::size_t from) {
        // The index must be taken before the coroutine starts, and the list must not be cleared in
        // between. Empty references are skipped, so the result can be shorter than the growth of
        // the list.
        std::vector<Vector3> out;
        for (std::size_t i = from; i < track().ManagerAllcoin.size(); ++i)
            if (track().ManagerAllcoin[i]) out.push_back(at(track().ManagerAllcoin[i]));
        return out;
    }
    std::vector<Vector3> row(int value, stylecreatecoin style, stylecreatecoinposisition start, float z = 100) {
        const std::size_t from = track().ManagerAllcoin.size();
        track().StartCoroutine(track().Createitem(value, z, style, start));
        // A row is laid in the frame after its coroutine starts, so one frame is enough.
        play(1);
        return coinsSince(from);
    }
};

// Order matters here: coin i must be the i-th one laid. A failed size check leaves only this
// helper, not the calling test, and keeps the loop from reading past the shorter list.
void expectSame(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << "coin " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << "coin " << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, 1e-3f) << "coin " << i;
    }
}

// The same coins in any order, as several rows of a layout overlap in time.
void expectSameCoins(std::vector<Vector3> actual, std::vector<Vector3> expected) {
    // Rounding to whole hundredths absorbs float noise and gives the sort a consistent order,
    // which comparing with a tolerance would not. A coin at (2.5, 3.6, 504) becomes (250, 360,
    // 50400). Doubled coins stay doubled, so a missing duplicate still fails.
    auto key = [](const Vector3& v) {
        return std::make_tuple(std::lround(v.x * 100), std::lround(v.y * 100), std::lround(v.z * 100));
    };
    auto order = [&](const Vector3& a, const Vector3& b) { return key(a) < key(b); };
    std::sort(actual.begin(), actual.end(), order);
    std::sort(expected.begin(), expected.end(), order);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_EQ(key(actual[i]), key(expected[i])) << "coin " << i;
}

struct RowCase {
    const char* name;
    int value;
    stylecreatecoin style;
    stylecreatecoinposisition start;
    std::vector<Vector3> coins;  // z relative to the row's start at 100
};

class CoinRows : public CoinLayout, public ::testing::WithParamInterface<RowCase> {};

TEST_P(CoinRows, LayTheirCoinsWhereTheShapeSays) {
    const RowCase& c = GetParam();
    std::vector<Vector3> expected = c.coins;
    // The table counts z from zero while row() starts at 100, so the arc's last coin at 11.2 is
    // expected at 111.2.
    for (Vector3& v : expected) v.z += 100;
    expectSame(row(c.value, c.style, c.start), expected);
}

using P = stylecreatecoinposisition;
using S = stylecreatecoin;
// Lines and diagonals step 2 units along the track, arcs 1.6. A diagonal has three coins whatever
// count is asked for, moving 1.25 sideways per coin and so crossing one lane of 2.5. An arc climbs
// for half its count, rounded down, then repeats the top height and descends: eight coins rise 0 1
// 2 3 3 2 1 0, while seven rise 0 1 2 2 1 0 -1 and so end one unit below their start.
INSTANTIATE_TEST_SUITE_P(
    TrackCoins, CoinRows,
    ::testing::Values(
        RowCase{"LineOfThree", 3, S::line, P::bettwen, {{0, 0.5f, 0}, {0, 0.5f, 2}, {0, 0.5f, 4}}},
        RowCase{"LineOverTheTrains", 2, S::line, P::rightup, {{2.5f, 3.6f, 0}, {2.5f, 3.6f, 2}}},
        RowCase{"DiagonalLeftIgnoresTheCount", 7, S::backtolef, P::bettwen,
                {{0, 0.5f, 0}, {-1.25f, 0.5f, 2}, {-2.5f, 0.5f, 4}}},
        RowCase{"DiagonalRight", 1, S::backtoright, P::left, {{-2.5f, 0.5f, 0}, {-1.25f, 0.5f, 2}, {0, 0.5f, 4}}},
        RowCase{"ArcOfEightOverAnObstacle", 8, S::up, P::bettwen,
                {{0, 0.5f, 0}, {0, 1.5f, 1.6f}, {0, 2.5f, 3.2f}, {0, 3.5f, 4.8f}, {0, 3.5f, 6.4f}, {0, 2.5f, 8.0f},
                 {0, 1.5f, 9.6f}, {0, 0.5f, 11.2f}}},
        RowCase{"ArcOfSevenEndsOneLower", 7, S::up, P::leftup,
                {{-2.5f, 3.6f, 0}, {-2.5f, 4.6f, 1.6f}, {-2.5f, 5.6f, 3.2f}, {-2.5f, 5.6f, 4.8f}, {-2.5f, 4.6f, 6.4f},
                 {-2.5f, 3.6f, 8.0f}, {-2.5f, 2.6f, 9.6f}}},
        RowCase{"AnUnknownShapeLaysNothing", 5, static_cast<S>(9), P::bettwen, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinLayout, ARowFromWhereTheLastEndedKeepsItsLaneAndHeight) {
    // Only the position this row leaves behind matters. The second row takes its lane and height
    // from there but its z from the argument, hence 140 and not the end of the first row.
    row(2, S::line, P::rightup);
    expectSame(row(2, S::line, P::foritemfle, 140), {{2.5f, 3.6f, 140}, {2.5f, 3.6f, 142}});
}

TEST_F(CoinLayout, WithoutACoinTemplateNothingIsLaidButTheRowStillAdvances) {
    track().makeitemcoin = {};
    EXPECT_TRUE(row(4, S::line, P::left).empty());
    // Four coins at 2 units each move the position from 100 to 108 even though no object was made.
    EXPECT_EQ(track().tranformcoin.z, 108);
}

// The coin layouts of the fifteen groups as the level designers wrote them. Offsets are from
// the group's first object; L^, M^, R^ are the lanes over the trains.
const std::array<const char*, 15> kLayouts = {
    /* 1 */ "row 3 M -6; diag-right M 0; row 5 R +6; diag-left R +16; arc 8 L +35; arc 8 R^ +45",
    /* 2 */ "row 5 M 0; row 5 L +31; diag-left M +25; arc 8 M +10; row 8 R 0; pickup righ 0",
    /* 3 */ "row 8 L^ +25; row 15 R 0; row 8 R^ +50",
    /* 4 */ "arc 8 M^ +19; row 6 M^ +6; row 6 M^ +46; arc 8 R^ +19; arc 8 L^ +19; pickup jumpupbetten +26",
    /* 5 */ "row 4 M +15; row 4 L +15; row 10 R +3; arc 8 R +25; pickup betten +18 next; row 8 L +40",
    /* 6 */ "row 8 M^ +10; arc 8 R^ +10; arc 8 L^ +10; row 8 M^ +40; arc 8 R^ +44; arc 8 L^ +44; pickup jumpupbetten +50",
    /* 7 */ "row 5 M +20; row 10 R +35; row 12 L +35; pickup betten +26",
    /* 8 */ "row 3 L +20; row 3 R +20; arc 8 M +25; pickup betten +26",
    /* 9 */ "row 3 L +20; row 3 R +20; row 3 M +6; arc 8 M +25; pickup betten +26",
    /* 10 */ "row 3 M +20; diag-right L +6; pickup betten +26; row 8 L +30; row 8 R +30",
    /* 11 */ "row 4 M +10; arc 8 M +18; row 8 L +50",
    /* 12 */ "row 3 L +11; row 8 M +40; arc 8 M +24",
    /* 13 */ "row 4 M^ +30; diag-left M +6; pickup jumpupbetten +40; arc 8 M -6",
    /* 14 */ "row 4 R +34; diag-left R +42; row 4 L +34; row 8 M +48; diag-right L +42; row 3 R^ +4; row 3 L^ +4; row 3 R^ +4",
    /* 15 */ "row 3 M -4; diag-left M +1; row 3 L +8; diag-right L +12; row 3 M +18; diag-right M +22; row 6 R +28; "
             "diag-left R +38; row 3 M +44 next; pickup lef +50",
};

// Lane names as the layout strings use them; the mark ^ raises the start from 0.5 to 3.6. The z of
// 0 is filled in from the group's base and the placement's offset. Lookups use at(), so a mistyped
// lane throws instead of passing as the middle one.
const std::map<std::string, Vector3> kCoinStarts = {{"L", {-2.5f, 0.5f, 0}}, {"M", {0, 0.5f, 0}},
                                                    {"R", {2.5f, 0.5f, 0}},  {"L^", {-2.5f, 3.6f, 0}},
                                                    {"M^", {0, 3.6f, 0}},    {"R^", {2.5f, 3.6f, 0}}};
const std::map<std::string, Vector3> kPickupSpots = {
    {"righ", {2.5f, 0.7f, 0}}, {"betten", {0, 0.7f, 0}}, {"lef", {-2.5f, 0.7f, 0}}, {"jumpupbetten", {0, 6.7f, 0}}};
// Heights above the start for an arc of eight. The index is not checked, so an arc in a layout
// string must not ask for more than eight coins.
constexpr std::array<float, 8> kArc = {0, 1, 2, 3, 3, 2, 1, 0};

// What one layout string should produce. pickupAt has a meaning only when pickup is true.
struct Written {
    std::vector<Vector3> coins;
    bool pickup = false;
    Vector3 pickupAt{0, 0, 0};
};

// Reads placements separated by semicolons, each a shape, a count for rows and arcs, a lane and an
// offset. With a base of 500, "row 3 M -6" gives coins at x 0, height 0.5 and z 494, 496 and 498.
// A trailing "next" concerns timing only and is left unread. The coins come out in written order,
// which need not be the order the track lays them in.
Written expand(const char* layout, float base) {
    Written out;
    std::stringstream placements(layout);
    std::string placement;
    while (std::getline(placements, placement, ';')) {
        std::stringstream words(placement);
        std::string what;
        words >> what;
        if (what == "pickup") {
            std::string spot;
            float offset = 0;
            words >> spot >> offset;
            // There is room for one pickup; a second in the same string would replace the first.
            out.pickup = true;
            out.pickupAt = kPickupSpots.at(spot) + Vector3(0, 0, base + offset);
            continue;
        }
        int count = 3;
        // Diagonals are written without a count. Reading one would fail on the lane letter and
        // leave the stream unable to deliver the lane and offset.
        if (what == "row" || what == "arc") words >> count;
        std::string lane;
        float offset = 0;
        words >> lane >> offset;
        const Vector3 start = kCoinStarts.at(lane) + Vector3(0, 0, base + offset);
        for (int k = 0; k < count; ++k) {
            const float fk = static_cast<float>(k);
            if (what == "row") out.coins.push_back(start + Vector3(0, 0, 2 * fk));
            // Three coins at 1.25 each span one lane: from M they stand at x 0, -1.25 and -2.5.
            if (what == "diag-left") out.coins.push_back(start + Vector3(-1.25f * fk, 0, 2 * fk));
            if (what == "diag-right") out.coins.push_back(start + Vector3(1.25f * fk, 0, 2 * fk));
            if (what == "arc") out.coins.push_back(start + Vector3(0, kArc[static_cast<std::size_t>(k)], 1.6f * fk));
        }
    }
    return out;
}

TEST_F(CoinLayout, EachGroupGetsItsCoinsAndPickupPlaceAsWritten) {
    const float base = 500;
    for (int layout = 1; layout <= 15; ++layout) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        // Layouts are numbered from 1, the array from 0.
        const Written written = expand(kLayouts[static_cast<std::size_t>(layout - 1)], base);
        const std::size_t from = track().ManagerAllcoin.size();
        // Layouts 1, 3, 11, 12 and 14 have no pickup, and for them this marker must still be in
        // place afterwards. The test looks at the position and not at an object, because the draw
        // may leave a pickup place empty.
        const Vector3 untouched(99, 99, 99);
        track().tranformitem = untouched;
        track().StartCoroutine(track().Createcoinformap(layout, base));
        // Long enough for the ten placements of layout 15, the longest, at 0.2 s apart. Each
        // layout is therefore finished before the next pass notes the list length.
        seconds(2.2f);
        expectSameCoins(coinsSince(from), written.coins);
        const Vector3 spot = written.pickup ? written.pickupAt : untouched;
        EXPECT_NEAR(glm::distance(track().tranformitem, spot), 0, 1e-4f);
    }
}

// Layout 4 counts from 26 units past its group's first object; layout 14 lays each of its
// three roof spots twice.
TEST_F(CoinLayout, LayoutFourStartsPastItsBaseAndLayoutFourteenDoublesItsRoofCoins) {
    std::size_t from = track().ManagerAllcoin.size();
    track().StartCoroutine(track().Createcoinformap(4, 500));
    // The second placement follows only after 0.2 s, so just the first arc is there. It is written
    // at +19 and runs from 519 to 519 + 7 × 1.6 = 530.2.
    seconds(0.1f);
    expectSame(coinsSince(from), {{0, 3.6f, 519}, {0, 4.6f, 520.6f}, {0, 5.6f, 522.2f}, {0, 6.6f, 523.8f},
                                  {0, 6.6f, 525.4f}, {0, 5.6f, 527}, {0, 4.6f, 528.6f}, {0, 3.6f, 530.2f}});
    // Lets the rest of layout 4 finish, so none of its coins land in the count for layout 14.
    seconds(2);
    from = track().ManagerAllcoin.size();
    track().StartCoroutine(track().Createcoinformap(14, 500));
    seconds(2);
    // Layout 14 writes "row 3 R^ +4" twice, which puts coins at 504, 506 and 508 two times over,
    // six in all. The height check leaves out the ground coins of the same lane.
    int onRoof = 0;
    for (const Vector3& c : coinsSince(from))
        if (std::fabs(c.x - 2.5f) < 1e-4f && std::fabs(c.y - 3.6f) < 1e-4f && c.z < 510) ++onRoof;
    EXPECT_EQ(onRoof, 6);
}

// Placements are 0.2 s apart; one marked to go with the next starts in the same step.
TEST_F(CoinLayout, APlacementWithTheNextStartsInTheSameStep) {
    const std::size_t from = track().ManagerAllcoin.size();
    track().StartCoroutine(track().Createcoinformap(15, 500));
    int pickupFrame = -1, rowFrame = -1;
    // The limit ends the loop if the row does not appear; rowFrame then stays -1 and the last
    // check fails.
    for (int frame = 1; frame <= 150 && rowFrame < 0; ++frame) {
        play(1);
        // The last two placements of layout 15 are the row at +44 and the pickup at +50, so 544
        // and 550 single them out. These whole numbers are exact in a float, so plain equality
        // works.
        if (pickupFrame < 0 && track().tranformitem.z == 550) pickupFrame = frame;
        for (const Vector3& c : coinsSince(from))
            if (c.x == 0 && c.z == 544) rowFrame = frame;
    }
    EXPECT_EQ(pickupFrame, 96);  // after eight steps of 0.2 s
    EXPECT_EQ(rowFrame, pickupFrame + 1);  // a row is laid one frame after it starts
}

// Half of the pickup places stay empty and each kind fills about one in sixteen. The seed is
// fixed, so the counts are the same on every run.
TEST_F(CoinLayout, PickupKindsAreDrawnEvenlyAndHalfThePlacesStayEmpty) {
    engine::Random::seed(20240611);
    // One in sixteen of 16000 places is 1000 of each kind, with 800 to 1200 accepted. The eight
    // kinds together should come to about 8000, with 7200 to 8800 accepted.
    constexpr int kSlots = 16000;
    std::map<std::string, int> laid;
    for (int i = 0; i < kSlots; ++i) {
        track().StartCoroutine(track().createallitem(600, createitemposition::betten));
        // The coroutine lays its pickup before StartCoroutine returns. The list is emptied after
        // every hit, so a non-empty list means that this very draw laid something.
        if (!track().ManagerAllitem.empty()) {
            laid[track().ManagerAllitem.back()->tag]++;
            engine::GameObject::DestroyImmediate(track().ManagerAllitem.back().get());
            track().ManagerAllitem.clear();
        }
        if (i % 1000 == 999) play(1);
    }
    int total = 0;
    for (const char* tag : {"x2coin", "iteamgiay", "namcham", "bay", "baycao", "key", "hopqua", "van"}) {
        // Indexing adds a missing tag with a count of zero, which fails here. All eight tags are
        // in the map after this loop, so the size check below fails only if some other tag was
        // drawn.
        EXPECT_GT(laid[tag], 800) << tag;
        EXPECT_LT(laid[tag], 1200) << tag;
        total += laid[tag];
    }
    EXPECT_EQ(laid.size(), 8u);
    EXPECT_GT(total, kSlots * 45 / 100);
    EXPECT_LT(total, kSlots * 55 / 100);
}

struct SpotCase {
    createitemposition spot;
    Vector3 at;  // a y of -1 keeps the height of the pickup before
};

TEST_F(CoinLayout, PickupsLieOnTheirSpotsAndJumpSpotsKeepTheHeightBefore) {
    const std::vector<SpotCase> cases = {
        {createitemposition::lef, {-2.5f, 0.7f, 0}},       {createitemposition::righ, {2.5f, 0.7f, 0}},
        {createitemposition::betten, {0, 0.7f, 0}},        {createitemposition::lefup, {-2.5f, 4, 0}},
        {createitemposition::righup, {2.5f, 4, 0}},        {createitemposition::bettenup, {0, 4, 0}},
        {createitemposition::jumpleft, {-2.5f, -1, 0}},    {createitemposition::jupmrifht, {2.5f, -1, 0}},
        {createitemposition::jumpbetten, {0, -1, 0}},      {createitemposition::jumpupleft, {-2.5f, 6.7f, 0}},
        {createitemposition::jumpupright, {2.5f, 6.7f, 0}}, {createitemposition::jumpupbetten, {0, 6.7f, 0}},
    };
    for (const SpotCase& c : cases) {
        // An unusual height that no spot sets, so a jump spot that keeps it can be told from one
        // that writes its own. For jumpleft the result is (-2.5, 1.23, 700), for lefup (-2.5, 4,
        // 700).
        track().tranformitem.y = 1.23f;
        track().StartCoroutine(track().createallitem(700, c.spot));
        const Vector3 expected(c.at.x, c.at.y < 0 ? 1.23f : c.at.y, 700);
        EXPECT_NEAR(glm::distance(track().tranformitem, expected), 0, 1e-4f) << static_cast<int>(c.spot);
    }
}

TEST_F(CoinLayout, EveryPickupTemplateCarriesTheTagTheRunnerReactsTo) {
    // Pointers to members let one loop reach each template field of the live track together with
    // the tag expected on its copies.
    const std::vector<std::pair<engine::Prefab Makesupway::*, std::string>> kinds = {
        {&Makesupway::makeitemx2coin, "x2coin"}, {&Makesupway::makeitemnhay, "iteamgiay"},
        {&Makesupway::makeitemhutcoin, "namcham"}, {&Makesupway::makeitembay, "bay"},
        {&Makesupway::makeitembaylong, "baycao"}, {&Makesupway::makeitemkey, "key"},
        {&Makesupway::makeitembox, "hopqua"},     {&Makesupway::makeitemvan, "van"}};
    for (const auto& [field, tag] : kinds) {
        engine::GameObject* item = engine::GameObject::Instantiate(track().*field, {0, 0, 900}, {1, 0, 0, 0});
        EXPECT_EQ(item->tag, tag);
        EXPECT_NE(item->FindChild("conitem"), nullptr) << tag;
        const auto* trigger = item->GetComponent<engine::SphereCollider>();
        // Stops the test on a missing collider, since the next line reads through the pointer.
        ASSERT_NE(trigger, nullptr) << tag;
        EXPECT_TRUE(trigger->isTrigger) << tag;
    }
    engine::GameObject* c = engine::GameObject::Instantiate(track().makeitemcoin, {0, 0, 900}, {1, 0, 0, 0});
    EXPECT_EQ(c->tag, "coin");
    EXPECT_NE(c->FindChild("Coincon"), nullptr);
    ASSERT_NE(c->GetComponent<engine::SphereCollider>(), nullptr);
    EXPECT_TRUE(c->GetComponent<engine::SphereCollider>()->isTrigger);
}

// Coins in the quiet piece: three rows along the middle lane, at most one set every 10 s.
TEST_F(CoinLayout, TheQuietPieceGetsItsCoinsAtMostOnceInTenSeconds) {
    Makesupway& t = track();
    // Coins are placed relative to this piece: rows of three begin 30, 48 and 60 units past its
    // position.
    t.Map4->transform().setPosition({0, 0, 1000});
    std::size_t from = t.ManagerAllcoin.size();
    t.StartCoroutine(t.CreaTeCoinInmap5());
    seconds(0.5f);
    expectSame(coinsSince(from), {{0, 0.5f, 1030}, {0, 0.5f, 1032}, {0, 0.5f, 1034}, {0, 0.5f, 1048},
                                  {0, 0.5f, 1050}, {0, 0.5f, 1052}, {0, 0.5f, 1060}, {0, 0.5f, 1062},
                                  {0, 0.5f, 1064}});
    from = t.ManagerAllcoin.size();
    // Called half a second after the first set, so it must lay nothing, neither now nor over the
    // next nine seconds.
    t.StartCoroutine(t.CreaTeCoinInmap5());
    seconds(9);
    EXPECT_EQ(t.ManagerAllcoin.size(), from);
    // Brings the time since the first set to 10.5 s, so the next call is allowed again.
    seconds(1);
    t.StartCoroutine(t.CreaTeCoinInmap5());
    seconds(0.5f);
    // Exactly nine more coins: the refused call was dropped, not put off until the pause was over.
    EXPECT_EQ(t.ManagerAllcoin.size(), from + 9);
}

TEST_F(CoinLayout, CrashCoinsAreOneOfTheSixSetsAtTheirBase) {
    const std::array<const char*, 6> sets = {"row 5 R 0; row 5 M 0; row 5 L 0", "row 5 R 0; row 5 L 0",
                                             "row 5 M 0; row 5 L 0",            "row 5 M 0; row 5 R 0",
                                             "arc 8 M 0; row 8 R 0",            "arc 8 M 0; arc 8 L 0; arc 8 R 0"};
    std::set<int> drawn;
    // Each seed draws one set, and the seeds are fixed, so the same sets turn up on every run.
    // Forty draws are enough here to show all six.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::seed(seed);
        const std::size_t from = track().ManagerAllcoin.size();
        track().StartCoroutine(track().CreateCoinWenDie(800));
        seconds(0.7f);
        std::vector<Vector3> laid = coinsSince(from);
        // Stays -1 when the coins fit none of the sets. The six sets differ from each other, so at
        // most one can match.
        int matched = -1;
        for (std::size_t s = 0; s < sets.size(); ++s) {
            std::vector<Vector3> expected = expand(sets[s], 800).coins;
            auto key = [](const Vector3& v) { return std::make_tuple(std::lround(v.x * 100), std::lround(v.y * 100), std::lround(v.z * 100)); };
            // Compared as sorted lists and not with expectSameCoins(), because five of the six
            // comparisons are bound to differ and must not count as failures.
            std::vector<std::tuple<long, long, long>> a, b;
            for (const Vector3& v : laid) a.push_back(key(v));
            for (const Vector3& v : expected) b.push_back(key(v));
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            if (a == b) matched = static_cast<int>(s);
        }
        EXPECT_GE(matched, 0) << "seed " << seed;
        drawn.insert(matched);
    }
    // Together with the match check above, this shows that every set can be drawn.
    EXPECT_EQ(drawn.size(), 6u);
}

// ---- the flights' trails ----

TEST_F(CoinLayout, TheShortFlightTrailIsFiftySevenCoinsEndingInThreeMarkersAndPrizes) {
    Makesupway& t = track();
    const std::size_t from = t.ManagerAllcoin.size();
    const std::size_t items = t.ManagerAllitem.size();
    const std::size_t objects = world->objectCount();
    t.StartCoroutine(t.creacoinforitemfly(1000));
    play(25);
    const ObjectList trail(t.ManagerAllcoin.begin() + static_cast<long>(from), t.ManagerAllcoin.end());
    // Nineteen rows of three. The test must stop on any other size, because fixed indexes up to 55
    // are read below.
    ASSERT_EQ(trail.size(), 57u);
    for (std::size_t i = 0; i < trail.size(); ++i) {
        // Within a row the order is middle, left, right, and i / 3 is the row number. Coin 56 is
        // the right one of row 18, at z 1000 + 2 × 18 = 1036.
        const float x = std::array<float, 3>{0, -2.5f, 2.5f}[i % 3];
        EXPECT_NEAR(glm::distance(at(trail[i]), Vector3(x, 14.5f, 1000 + 2.0f * static_cast<float>(i / 3))), 0, 1e-4f) << i;
        // Only the last row, coins 54 to 56, carries the marker name.
        EXPECT_EQ(trail[i]->name == "coinend", i >= 54) << i;
    }
    // The middle marker reaches the runner at any height.
    const auto* volume = trail[54]->GetComponent<engine::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger);
    // Around the coin's own origin the box spans heights from -256.5 to 16.5, so it reaches far
    // below the trail.
    EXPECT_NEAR(glm::distance(volume->center.value(), Vector3(-0.177f, -120, 2.467f)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(volume->size.value(), Vector3(18, 273, 4)), 0, 1e-4f);
    // The left marker has no box of its own; the wide one on the middle marker covers the row.
    EXPECT_EQ(trail[55]->GetComponent<engine::BoxCollider>(), nullptr);
    // Three prizes beyond the last row, not registered: a reset leaves them.
    EXPECT_EQ(t.ManagerAllitem.size(), items);
    int prizes = 0;
    // The prizes are not in the track's item list, so they are searched for among the world's
    // top-level objects. They stand at 1038, one step of 2 past the last row, and the name test
    // leaves out the coins.
    for (const auto& o : world->objects())
        if (o && o->transform().parent() == nullptr && o->name.starts_with("makeitem") && o->name != "makeitemcoin" &&
            std::fabs(o->transform().position().z - 1038) < 1e-3f && std::fabs(o->transform().position().y - 14.5f) < 1e-3f)
            ++prizes;
    EXPECT_EQ(prizes, 3);
    EXPECT_GT(world->objectCount(), objects);
}

// The length expected for a saved level. The levels tested here fit 150 + 45 × level: 150 at level
// 0, 240 at level 2, and 375 at level 5 in the bend test below.
struct LongTrail {
    const char* name;
    int level;
    int coins;
};

class LongFlightTrail : public CoinLayout, public ::testing::WithParamInterface<LongTrail> {};

TEST_P(LongFlightTrail, GrowsWithTheJetpackLevelAndEndsInItsMarker) {
    // Saved before the coroutine starts, so that the trail is laid for this level.
    managerdata::manager->SaveDataItemFly(GetParam().level);
    Makesupway& t = track();
    const std::size_t from = t.ManagerAllcoin.size();
    t.StartCoroutine(t.createcoinforitemflylong(1000));
    // The flag drops as soon as the coroutine starts, before any frame is played, and that is what
    // turns the second call away.
    EXPECT_FALSE(t.AlowlcreatecoinforFly);
    t.StartCoroutine(t.createcoinforitemflylong(2000));  // ignored: a trail is being laid
    // One frame per coin and five to spare, after which the flag must be up again.
    play(GetParam().coins + 5);
    EXPECT_TRUE(t.AlowlcreatecoinforFly);
    // Coins from the second call would show up as extra length here. Stopping on a mismatch also
    // keeps back() off an empty list.
    ASSERT_EQ(t.ManagerAllcoin.size() - from, static_cast<std::size_t>(GetParam().coins));
    const engine::Ref<engine::GameObject> last = t.ManagerAllcoin.back();
    EXPECT_EQ(last->name, "coinendtem2");
    // The track must point at the very object that was laid last, not at another coin of that
    // name.
    EXPECT_TRUE(t.coinend == last.get());
    // Coins are 2 units apart, so 150 of them end at 1000 + 2 × 149 = 1298.
    EXPECT_NEAR(zOf(last), 1000 + 2.0f * static_cast<float>(GetParam().coins - 1), 1e-3f);
    const auto* volume = last->GetComponent<engine::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_NEAR(glm::distance(volume->center.value(), Vector3(-0.389f, -100, 9.8f)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(volume->size.value(), Vector3(20, 307, 20.1f)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(last->GetComponent<engine::SphereCollider>()->center.value(), Vector3(0, 0, 4.4f)), 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(TrackCoins, LongFlightTrail,
                         ::testing::Values(LongTrail{"LevelZero", 0, 150}, LongTrail{"LevelTwo", 2, 240}),
                         support::CaseNamed{});

// Every ten coins the trail may change lane; the coins just before the bend are moved onto a
// curve: one coin for a step to the next lane, three for a jump over the middle lane.
TEST_F(CoinLayout, TheLongTrailBendsSmoothlyAtEveryLaneChange) {
    managerdata::manager->SaveDataItemFly(5);
    engine::Random::seed(7);
    Makesupway& t = track();
    const std::size_t from = t.ManagerAllcoin.size();
    t.StartCoroutine(t.createcoinforitemflylong(1000));
    play(400);
    const ObjectList trail(t.ManagerAllcoin.begin() + static_cast<long>(from), t.ManagerAllcoin.end());
    ASSERT_EQ(trail.size(), 375u);
    // Turns x into a lane number: -2.5 is 0, the middle is 1 and 2.5 is 2. It suits only coins
    // that were not moved onto a curve, since 1.25 lies halfway between two lanes.
    auto lane = [&](std::size_t i) { return static_cast<int>(std::lround(at(trail[i]).x / 2.5f)) + 1; };
    std::map<std::pair<int, int>, int> bends;
    for (std::size_t i = 10; i < trail.size(); i += 10) {
        // Up to three coins before a bend may have been moved, so the old lane is read from the
        // fourth: for the bend at coin 20 that is coin 16.
        const int before = lane(i - 4);
        const int after = lane(i);
        bends[{before, after}]++;
        std::vector<float> curve;
        // A sum of 1 means lanes 0 and 1 in either direction, and a sum of 3 means lanes 1 and 2;
        // the moved coin lies midway both ways. A sum of 2 is ambiguous, as it also fits staying
        // in the middle, so the two jumps are tested by direction.
        if (before + after == 1) curve = {-1.25f};
        if (before + after == 3) curve = {1.25f};
        // Listed backwards from the bend: the first value belongs to coin i - 1. Read along the
        // track, coins i - 3 to i stand at -1.25, 0, 1.25 and 2.5.
        if (before == 0 && after == 2) curve = {1.25f, 0, -1.25f};
        if (before == 2 && after == 0) curve = {-1.25f, 0, 1.25f};
        for (std::size_t k = 1; k <= 3; ++k) {
            // Coins the curve does not reach must still be in the old lane; with no lane change,
            // that holds for all three.
            const float x = k <= curve.size() ? curve[k - 1] : (static_cast<float>(before) - 1) * 2.5f;
            EXPECT_FLOAT_EQ(at(trail[i - k]).x, x) << "coin " << i - k;
            EXPECT_FLOAT_EQ(at(trail[i - k]).y, 14.5f);
            // A bend moves coins sideways only, so height and spacing stay those of a straight
            // trail.
            EXPECT_FLOAT_EQ(zOf(trail[i - k]), 1000 + 2.0f * static_cast<float>(i - k));
        }
    }
    // The seed gives every kind of bend, so each rule above was seen at work.
    for (const auto& kind : std::vector<std::pair<int, int>>{{0, 2}, {2, 0}, {0, 1}, {1, 0}, {1, 2}, {2, 1}})
        EXPECT_GT(bends[kind], 0) << kind.first << " to " << kind.second;
}

}  // namespace
