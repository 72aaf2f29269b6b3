/*
 * Lays coins and pickups, either from fixed tables or as the generated trails of a flight. A table
 * layout is a list of placements; layout() walks it and starts a separate coroutine for each row
 * or pickup, with z counted from the base it is given. Rows and pickups move shared cursor members
 * from spot to spot, so the code between two waits must set and use a cursor in one go. The flight
 * trails collect their coins in a local list first, because bending the trail and marking its end
 * depend on the order of laying.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "save/managerdata.h"
#include "track/Chekdestroi.h"
#include "track/Makesupway.h"
#include "track/TrackLayout.h"

using engine::Coroutine;
using engine::GameObject;
using engine::Prefab;
using engine::Vector3;

// One placement of a coin layout: a coin row, or a pickup of a random kind.
struct Makesupway::CoinPlacement {
    // Decides which fields are read: a pickup uses spot, a row uses shape, count and start. Both
    // use offset.
    bool pickup = false;
    stylecreatecoin shape = stylecreatecoin::line;
    int count = 0;
    stylecreatecoinposisition start = stylecreatecoinposisition::bettwen;
    createitemposition spot = createitemposition::betten;
    // Added to the z of the layout's base; a negative value starts before the base.
    float offset = 0;
    bool withNext = false;  // starts in the same step as the placement after it
};

namespace {

// A coin made a flight's end has work again, if it had come to rest.
void markFlightEnd(GameObject& coin, const char* name) {
    // Chekdestroi::Update compares this exact name each frame to recognise an end coin, so the
    // strings here and there must agree. The name is set before the coin is woken, so its next
    // update already sees it.
    coin.name = name;
    if (auto* pull = coin.GetComponent<Chekdestroi>()) pull->setResting(false);
}

using Placement = Makesupway::CoinPlacement;
using Pos = stylecreatecoinposisition;

constexpr Pos L = Pos::left, M = Pos::bettwen, R = Pos::right;
constexpr Pos Lup = Pos::leftup, Mup = Pos::betwenup, Rup = Pos::rightup;

// These helpers fill CoinPlacement by position, so they depend on the order of its fields.
Placement row(int n, Pos at, float offset) { return {false, stylecreatecoin::line, n, at, {}, offset, false}; }
// The count is fixed at 3 to match the diagonal case of Createitem, which lays three coins
// whatever count it gets.
Placement diagleft(Pos at, float offset) { return {false, stylecreatecoin::backtolef, 3, at, {}, offset, false}; }
Placement diagright(Pos at, float offset) { return {false, stylecreatecoin::backtoright, 3, at, {}, offset, false}; }
Placement arc(int n, Pos at, float offset) { return {false, stylecreatecoin::up, n, at, {}, offset, false}; }
Placement pickup(createitemposition spot, float offset) { return {true, {}, 0, {}, spot, offset, false}; }
// Changes and returns its own copy. layout() then skips the wait after this placement, so in
// layout 5 the pickup and the last row start together.
Placement withnext(Placement p) {
    p.withNext = true;
    return p;
}

using Layout = std::vector<Placement>;

// The coins laid with each obstacle group, offsets from the group's first object. Layout 4's
// offsets include the 26 units its base is moved; layout 14 lays its sixth row twice.
const std::array<Layout, 15>& groupLayouts() {
    using enum createitemposition;
    // The table lives as long as the program, which layout() needs because it holds a pointer into
    // it across waits. In layout 1 with base 200, the first row lies at 194, 196 and 198, and the
    // diagonal carries on from 200.
    static const std::array<Layout, 15> table = {{
        /* 1 */ {row(3, M, -6), diagright(M, 0), row(5, R, 6), diagleft(R, 16), arc(8, L, 35), arc(8, Rup, 45)},
        /* 2 */ {row(5, M, 0), row(5, L, 31), diagleft(M, 25), arc(8, M, 10), row(8, R, 0), pickup(righ, 0)},
        /* 3 */ {row(8, Lup, 25), row(15, R, 0), row(8, Rup, 50)},
        /* 4 */
        {arc(8, Mup, 19), row(6, Mup, 6), row(6, Mup, 46), arc(8, Rup, 19), arc(8, Lup, 19), pickup(jumpupbetten, 26)},
        /* 5 */ {row(4, M, 15), row(4, L, 15), row(10, R, 3), arc(8, R, 25), withnext(pickup(betten, 18)), row(8, L, 40)},
        /* 6 */
        {row(8, Mup, 10), arc(8, Rup, 10), arc(8, Lup, 10), row(8, Mup, 40), arc(8, Rup, 44), arc(8, Lup, 44),
         pickup(jumpupbetten, 50)},
        /* 7 */ {row(5, M, 20), row(10, R, 35), row(12, L, 35), pickup(betten, 26)},
        /* 8 */ {row(3, L, 20), row(3, R, 20), arc(8, M, 25), pickup(betten, 26)},
        /* 9 */ {row(3, L, 20), row(3, R, 20), row(3, M, 6), arc(8, M, 25), pickup(betten, 26)},
        /* 10 */ {row(3, M, 20), diagright(L, 6), pickup(betten, 26), row(8, L, 30), row(8, R, 30)},
        /* 11 */ {row(4, M, 10), arc(8, M, 18), row(8, L, 50)},
        /* 12 */ {row(3, L, 11), row(8, M, 40), arc(8, M, 24)},
        /* 13 */ {row(4, Mup, 30), diagleft(M, 6), pickup(jumpupbetten, 40), arc(8, M, -6)},
        /* 14 */
        {row(4, R, 34), diagleft(R, 42), row(4, L, 34), row(8, M, 48), diagright(L, 42), row(3, Rup, 4), row(3, Lup, 4),
         row(3, Rup, 4)},
        /* 15 */
        {row(3, M, -4), diagleft(M, 1), row(3, L, 8), diagright(L, 12), row(3, M, 18), diagright(M, 22), row(6, R, 28),
         diagleft(R, 38), withnext(row(3, M, 44)), pickup(lef, 50)},
    }};
    return table;
}

// The coins laid just ahead of the runner after a crash, one set drawn at random.
const std::array<Layout, 6>& crashLayouts() {
    static const std::array<Layout, 6> table = {{
        {row(5, R, 0), row(5, M, 0), row(5, L, 0)},
        {row(5, R, 0), row(5, L, 0)},
        {row(5, M, 0), row(5, L, 0)},
        {row(5, M, 0), row(5, R, 0)},
        {arc(8, M, 0), row(8, R, 0)},
        {arc(8, M, 0), arc(8, L, 0), arc(8, R, 0)},
    }};
    return table;
}

// A starting point across the track and in height; z comes from the caller.
struct Spot {
    float x;
    float y;
    // Rows and pickups treat this differently. A row with it set keeps both x and y of the shared
    // cursor, while a pickup still takes x from here and keeps only its height.
    bool keepsHeight;
};

Spot coinStart(Pos at) {
    switch (at) {
        case Pos::left: return {track::kLeftLane, track::kCoinHeight, false};
        case Pos::bettwen: return {track::kMiddleLane, track::kCoinHeight, false};
        case Pos::right: return {track::kRightLane, track::kCoinHeight, false};
        case Pos::leftup: return {track::kLeftLane, track::kRoofCoinHeight, false};
        case Pos::betwenup: return {track::kMiddleLane, track::kRoofCoinHeight, false};
        case Pos::rightup: return {track::kRightLane, track::kRoofCoinHeight, false};
        // Leaves the switch for the return below, so the row carries on at the x and height where
        // the last row stopped.
        case Pos::foritemfle: break;
    }
    return {0, 0, true};
}

Spot pickupSpot(createitemposition at) {
    using enum createitemposition;
    switch (at) {
        case lef: return {track::kLeftLane, 0.7f, false};
        case righ: return {track::kRightLane, 0.7f, false};
        case betten: return {track::kMiddleLane, 0.7f, false};
        case lefup: return {track::kLeftLane, 4, false};
        case righup: return {track::kRightLane, 4, false};
        case bettenup: return {track::kMiddleLane, 4, false};
        // The 0 is not used as a height here, since the true after it makes createallitem keep the
        // previous one.
        case jumpleft: return {track::kLeftLane, 0, true};
        case jupmrifht: return {track::kRightLane, 0, true};
        case jumpbetten: return {track::kMiddleLane, 0, true};
        case jumpupleft: return {track::kLeftLane, 6.7f, false};
        case jumpupright: return {track::kRightLane, 6.7f, false};
        case jumpupbetten: return {track::kMiddleLane, 6.7f, false};
    }
    // Every enumerator returns above, so only a value outside the enum gets here.
    return {0, 0, true};
}

// The three prizes at the end of a flight's trail: middle, left and right lane.
using Prizes = std::array<Prefab Makesupway::*, 3>;
// The entries are pointers to members, so the table can be constant while the prefabs themselves
// are set on each component by the scene. this->* picks the actual prefab when a trail ends.
constexpr std::array<Prizes, 4> kShortFlightPrizes = {{
    {&Makesupway::makeitemhutcoin, &Makesupway::makeitembaylong, &Makesupway::makeitemx2coin},
    {&Makesupway::makeitembaylong, &Makesupway::makeitemx2coin, &Makesupway::makeitemvan},
    {&Makesupway::makeitemx2coin, &Makesupway::makeitemvan, &Makesupway::makeitembox},
    {&Makesupway::makeitemvan, &Makesupway::makeitembox, &Makesupway::makeitemkey},
}};
constexpr std::array<Prizes, 4> kLongFlightPrizes = {{
    {&Makesupway::makeitemhutcoin, &Makesupway::makeitemx2coin, &Makesupway::makeitemx2coin},
    {&Makesupway::makeitembox, &Makesupway::makeitemx2coin, &Makesupway::makeitemvan},
    {&Makesupway::makeitemx2coin, &Makesupway::makeitemvan, &Makesupway::makeitembox},
    {&Makesupway::makeitemvan, &Makesupway::makeitembox, &Makesupway::makeitemkey},
}};

}  // namespace

// Creates one object at the given spot. An unset prefab lays nothing, and a null list means the
// object is not recorded anywhere, as with the prizes of a flight.
void Makesupway::lay(const Prefab& prefab, const Vector3& at, ObjectList* into) {
    if (!prefab) return;
    GameObject* object = GameObject::Instantiate(prefab, at, transform().rotation());
    if (object && into) into->push_back(object);
}

// Finds the largest number of rows in any single layout and keeps that many frames for Createitem.
// Pickups are left out because they run createallitem instead. Layout 15 decides the figure with
// nine rows; a longer layout added to either table raises it by itself.
void Makesupway::prepareCoinLayouts() {
    std::size_t rows = 0;
    auto count = [&](const auto& layouts) {
        for (const Layout& placements : layouts)
            rows = std::max(rows, static_cast<std::size_t>(std::count_if(placements.begin(), placements.end(),
                                                                         [](const CoinPlacement& p) { return !p.pickup; })));
    };
    count(groupLayouts());
    count(crashLayouts());
    // A layout's rows may all be on their way at once, each in its own sequence.
    engine::Coroutine::keepFrames(rows, [this] { return Createitem(0, 0, {}, {}); });
}

Coroutine Makesupway::Createcoinformap(int map, float tranormzz) {
    // Table indexes start at 0 and group numbers at 1. A number outside 1 to 15 gives an empty
    // coroutine and lays nothing.
    if (map < 1 || map > 15) return {};
    return layout(&groupLayouts()[static_cast<std::size_t>(map - 1)], tranormzz);
}

Coroutine Makesupway::CreateCoinWenDie(float ztranform) {
    // The upper bound must stay equal to the number of crash layouts, as the draw is used directly
    // as an index.
    const int draw = engine::Random::Range(0, 6);
    return layout(&crashLayouts()[static_cast<std::size_t>(draw)], ztranform);
}

// Starts the placements in table order without waiting for any to finish. With the default
// timedelay of 0.2, the six rows of layout 1 start over about one second.
Coroutine Makesupway::layout(const std::vector<CoinPlacement>* placements, float basez) {
    for (const CoinPlacement& p : *placements) {
        if (p.pickup) {
            StartCoroutine(createallitem(basez + p.offset, p.spot));
        } else {
            StartCoroutine(Createitem(p.count, basez + p.offset, p.shape, p.start));
        }
        if (!p.withNext) co_await engine::seconds(timedelay);
    }
}

Coroutine Makesupway::Createitem(int value, float tranformz, stylecreatecoin style, stylecreatecoinposisition styleposison) {
    // This is the only wait in the row. Everything after it runs without a break, so several rows
    // can be under way and still share tranformcoin; another co_await further down would let them
    // move each other's cursor.
    co_await engine::nextFrame();
    tranformcoin.z = tranformz;
    if (const Spot start = coinStart(styleposison); !start.keepsHeight) {
        tranformcoin.x = start.x;
        tranformcoin.y = start.y;
    }
    switch (style) {
        case stylecreatecoin::line:
            for (int i = 0; i < value; ++i) {
                lay(makeitemcoin, tranformcoin, &ManagerAllcoin);
                // The cursor ends one step past the last coin, which is where a foritemfle row
                // would pick up sideways and in height.
                tranformcoin.z += 2;
            }
            break;
        case stylecreatecoin::backtolef:
        case stylecreatecoin::backtoright: {
            // A diagonal to the left lays its coins at 0, -1.25 and -2.5 from the starting x, each
            // 2 units further on.
            const float sideways = style == stylecreatecoin::backtolef ? -1.25f : 1.25f;
            for (int i = 0; i < 3; ++i) {
                lay(makeitemcoin, tranformcoin, &ManagerAllcoin);
                tranformcoin.z += 2;
                tranformcoin.x += sideways;
            }
            break;
        }
        case stylecreatecoin::up: {
            // Rises one unit a coin to the top, then falls one unit a coin.
            const int top = (value + 2) / 2;
            // For 8 coins top is 5. Coins 1 to 4 lie at 0, 1, 2 and 3 above the start, and coins 5
            // to 8 at 3, 2, 1 and 0, because the falling side lowers the cursor before laying. The
            // peak is therefore two coins wide, and an even count ends at its starting height. At
            // 1.6 units a coin, the last one is 11.2 units from the first.
            for (int k = 1; k <= value; ++k) {
                if (k < top) {
                    lay(makeitemcoin, tranformcoin, &ManagerAllcoin);
                    tranformcoin.z += 1.6f;
                    tranformcoin.y += 1;
                } else {
                    tranformcoin.y -= 1;
                    lay(makeitemcoin, tranformcoin, &ManagerAllcoin);
                    tranformcoin.z += 1.6f;
                }
            }
            break;
        }
    }
}

// The shared tranformitem is set and used before the only wait, so pickups started close together
// do not disturb each other.
Coroutine Makesupway::createallitem(float transformz, createitemposition stylecreate) {
    tranformitem.z = transformz;
    const Spot spot = pickupSpot(stylecreate);
    tranformitem.x = spot.x;
    // A spot that keeps its height takes y from the placement before it, even if that placement's
    // draw left the place empty.
    if (!spot.keepsHeight) tranformitem.y = spot.y;
    // Eight kinds in sixteen slots: half of the places stay empty.
    const std::array<const Prefab*, 8> kinds = {&makeitemx2coin, &makeitemnhay, &makeitemhutcoin, &makeitembay,
                                                &makeitembaylong, &makeitemkey,  &makeitembox,     &makeitemvan};
    const int draw = engine::Random::Range(0, 16);
    // Draws 0 to 7 pick a kind and 8 to 15 lay nothing, so adding a kind to the list makes empty
    // places rarer.
    if (draw < static_cast<int>(kinds.size())) lay(*kinds[static_cast<std::size_t>(draw)], tranformitem, &ManagerAllitem);
    co_await engine::nextFrame();
}

// Lays three rows of three coins along Map4. The flag turns away further calls until ten seconds
// after the last row has been started, so the same stretch is not filled twice in quick
// succession.
Coroutine Makesupway::CreaTeCoinInmap5() {
    if (!ismakecoin) co_return;
    ismakecoin = false;
    const std::array<float, 3> offsets = {30, 48, 60};
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        if (i > 0) co_await engine::seconds(timedelay);
        // Checked and read anew for each row, since the piece may have moved or gone during the
        // wait.
        if (Map4)
            StartCoroutine(Createitem(3, Map4->transform().position().z + offsets[i], stylecreatecoin::line,
                                      stylecreatecoinposisition::bettwen));
    }
    co_await engine::seconds(10);
    ismakecoin = true;
}

// Lays the short trail: 19 rows across three lanes, 57 coins in all, then one prize per lane. Rows
// are 2 units apart, so the last lies 36 units past the start and the prizes 38.
Coroutine Makesupway::creacoinforitemfly(float tranformzst) {
    tranformiteflybt = {0, track::kFlightCoinHeight, tranformzst};
    tranformiteflyl = {track::kLeftLane, track::kFlightCoinHeight, tranformzst};
    tranformiteflyr = {track::kRightLane, track::kFlightCoinHeight, tranformzst};
    ObjectList trail;
    for (int step = 1; step < 20; ++step) {
        // The order middle, left, right matters: it puts the middle coin of the last row at index
        // 54, where the code below looks for it.
        lay(makeitemcoin, tranformiteflybt, &trail);
        lay(makeitemcoin, tranformiteflyl, &trail);
        lay(makeitemcoin, tranformiteflyr, &trail);
        for (Vector3* lane : {&tranformiteflybt, &tranformiteflyl, &tranformiteflyr}) lane->z += 2;
        co_await engine::seconds(0.005f);
    }
    const Prizes& prizes = kShortFlightPrizes[static_cast<std::size_t>(engine::Random::Range(0, 4))];
    lay(this->*prizes[0], tranformiteflybt, nullptr);
    lay(this->*prizes[1], tranformiteflyl, nullptr);
    lay(this->*prizes[2], tranformiteflyr, nullptr);
    // The last row ends the flight; its middle coin reaches the runner at any height.
    constexpr std::size_t kTrailCoins = 57;
    // The fixed indexes hold only for a full trail. If any coin was not created, no coin is marked
    // as the end.
    if (trail.size() == kTrailCoins) {
        for (std::size_t i = kTrailCoins - 3; i < kTrailCoins; ++i)
            if (trail[i]) markFlightEnd(*trail[i], "coinend");
        if (GameObject* middle = trail[kTrailCoins - 3].get()) {
            // The added trigger is centred far below the coin, so that a runner well under the
            // trail still meets it.
            auto* volume = middle->AddComponent<engine::BoxCollider>();
            volume->isTrigger = true;
            volume->center = {-0.177f, -120, 2.467f};
            volume->size = {18, 273, 4};
        }
    }
    // The coins join the shared list only now, so other rows laid during the waits cannot shift
    // the indexes used above.
    ManagerAllcoin.insert(ManagerAllcoin.end(), trail.begin(), trail.end());
}

Coroutine Makesupway::createcoinforitemflylong(float tranformzst) {
    // The lane cursors are members, so a second long trail is refused while this one is still
    // being laid.
    if (!AlowlcreatecoinforFly) co_return;
    AlowlcreatecoinforFly = false;
    tranformiteflybt = {0, track::kFlightCoinHeight, tranformzst};
    tranformiteflyl = {track::kLeftLane, track::kFlightCoinHeight, tranformzst};
    tranformiteflyr = {track::kRightLane, track::kFlightCoinHeight, tranformzst};
    // Lanes by draw: 0 left, 1 middle, 2 right.
    const std::array<Vector3*, 3> lanes = {&tranformiteflyl, &tranformiteflybt, &tranformiteflyr};
    const int level = managerdata::manager ? managerdata::manager->GetDataItemFly() : 0;
    // Level 0, also used when there is no manager, gives 150 coins over 300 units; level 2 gives
    // 240 coins over 480.
    const int coins = 45 * level + 150;
    int lane = 1;
    ObjectList trail;
    for (int i = 0; i < coins; ++i) {
        // Every tenth coin may change lane, first at i = 10. The draw can return the current lane,
        // in which case the trail runs straight on.
        const bool bend = i > 0 && i % 10 == 0;
        const int before = lane;
        if (bend) lane = engine::Random::Range(0, 3);
        lay(makeitemcoin, *lanes[static_cast<std::size_t>(lane)], &trail);
        // Called after the new coin is laid, because smoothbend takes the last entry as the first
        // coin of the new lane and moves the ones before it.
        if (bend) smoothbend(trail, before, lane);
        // All three cursors advance together, so a lane change keeps the spacing and the prizes
        // end up side by side.
        for (Vector3* each : lanes) each->z += 2;
        co_await engine::seconds(0.01f);
    }
    const Prizes& prizes = kLongFlightPrizes[static_cast<std::size_t>(engine::Random::Range(0, 4))];
    lay(this->*prizes[0], tranformiteflybt, nullptr);
    lay(this->*prizes[1], tranformiteflyl, nullptr);
    lay(this->*prizes[2], tranformiteflyr, nullptr);
    // Here a single coin ends the flight, since each step lays just one.
    if (!trail.empty() && trail.back()) {
        GameObject& last = *trail.back();
        markFlightEnd(last, "coinendtem2");
        auto* volume = last.AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->center = {-0.389f, -100, 9.8f};
        volume->size = {20, 307, 20.1f};
        if (auto* own = last.GetComponent<engine::SphereCollider>()) own->center = {0, 0, 4.4f};
        // randumtheemty reads this position to hold back obstacle groups until the runner is
        // within 120 units of the trail's end.
        coinend = &last;
    }
    ManagerAllcoin.insert(ManagerAllcoin.end(), trail.begin(), trail.end());
    // Reopened only after the trail is marked and handed over, so no exit may be added above
    // without resetting the flag.
    AlowlcreatecoinforFly = true;
}

void Makesupway::smoothbend(ObjectList& trail, int from, int to) {
    // Lanes 0, 1, 2 are left, middle, right. The coins just before the bend are moved onto the
    // curve, nearest first; a jump over the middle lane bends three coins, a step one.
    std::array<float, 3> curve{};
    std::size_t bent = 0;
    // The sum is the same in both directions: 1 is a change between left and middle, 3 one between
    // middle and right. Either way a single coin goes halfway, at -1.25 or 1.25.
    if (from + to == 1) {
        curve = {-1.25f};
        bent = 1;
    } else if (from + to == 3) {
        curve = {1.25f};
        bent = 1;
    } else if (from == 0 && to == 2) {
        // From left to right, the coin nearest the bend goes to x 1.25, the one before it to 0 and
        // the third to -1.25. Staying in a lane matches no branch, so bent remains 0 and nothing
        // moves.
        curve = {1.25f, 0, -1.25f};
        bent = 3;
    } else if (from == 2 && to == 0) {
        curve = {-1.25f, 0, 1.25f};
        bent = 3;
    }
    if (trail.empty()) return;
    // k = 1 is the coin just before the newest one, which itself stays put. The second condition
    // stops at the start of a short trail.
    for (std::size_t k = 1; k <= bent && k < trail.size(); ++k) {
        GameObject* coin = trail[trail.size() - 1 - k].get();
        if (!coin) continue;
        const Vector3 at = coin->transform().position();
        // x is an absolute position, not a shift, and z is kept so the coins stay 2 units apart
        // along the track.
        coin->transform().setPosition({curve[k - 1], track::kFlightCoinHeight, at.z});
    }
}
