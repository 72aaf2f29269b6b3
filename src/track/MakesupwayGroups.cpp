/*
 * Builds the fifteen obstacle groups from a table, one group after another and step by step, so
 * the objects do not all appear at once. emty walks the nine steps of a group and hands each
 * obstacle to createemty, which looks up its kind, sets the shared locationemty and instantiates
 * the prefab there. The object is recorded in the list of its group, found by name. Once the last
 * group of the chain is done, all fifteen lists are copied into allemty, the list Enable works on.
 */
#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "track/Makesupway.h"
#include "track/TrackLayout.h"

using engine::Coroutine;
using engine::GameObject;
using engine::Prefab;

namespace {

// One obstacle kind: its template field and where each side puts it across the track and in height.
struct Kind {
    std::string_view name;
    // Points at the member rather than at a prefab, so createemty reads whatever the field holds
    // at that moment; makeemtyshipdie changes between placements.
    Prefab Makesupway::*field;
    // Indexed by the stylecreate value, so the enum has to count left, betten, righ from zero.
    std::array<float, 3> x;  // left, betten, righ
    std::array<float, 3> y;
    bool setsHeight;  // the moving train keeps the height of whatever was placed before it
};

// Bridges keep x = 0 for every side; the groups below use them with betten only, which gives
// height 2.4.
const std::array<Kind, 10> kKinds = {{
    {"makeemtyshipdie", &Makesupway::makeemtyshipdie, track::kLanes, {1.6f, 1.6f, 1.6f}, true},
    {"makeemtyship", &Makesupway::makeemtyship, track::kLanes, {0.6f, 0.6f, 0.6f}, true},
    {"makeemtyshipdiemuving", &Makesupway::makeemtyshipdiemuving, track::kLanes, {0, 0, 0}, false},
    {"makeembars_smore", &Makesupway::makeembars_smore, track::kLanes, {0.5f, 0.5f, 0.5f}, true},
    {"makeembars_big", &Makesupway::makeembars_big, track::kLanes, {1.4f, 1.4f, 1.4f}, true},
    {"makeembars_biger", &Makesupway::makeembars_biger, track::kLanes, {2.0f, 2.0f, 2.0f}, true},
    {"makeembridge", &Makesupway::makeembridge, {0, 0, 0}, {6.0f, 2.4f, 6.0f}, true},
    {"makeembridgeleft", &Makesupway::makeembridgeleft, {0, 0, 0}, {6.0f, 2.4f, 6.0f}, true},
    {"makeembridgerigh", &Makesupway::makeembridgerigh, {0, 0, 0}, {6.0f, 2.4f, 6.0f}, true},
    // A pole stands between two lanes; both right-hand sides share the gap right of the middle lane.
    {"powerpoles", &Makesupway::powerpoles, {-1.25f, 1.25f, 1.25f}, {2.0f, 2.0f, 2.0f}, true},
}};

const Kind* kindNamed(std::string_view name) {
    for (const Kind& kind : kKinds)
        if (kind.name == name) return &kind;
    return nullptr;
}

struct Obstacle {
    // Views a string literal from the helpers below, so nothing has to own the text.
    std::string_view kind;
    stylecreate side;
};
using Step = std::vector<Obstacle>;
using Group = std::array<Step, 9>;

constexpr stylecreate L = stylecreate::left;
constexpr stylecreate M = stylecreate::betten;
constexpr stylecreate R = stylecreate::righ;
Obstacle T(stylecreate s) { return {"makeemtyshipdie", s}; }
Obstacle S(stylecreate s) { return {"makeemtyship", s}; }
Obstacle V(stylecreate s) { return {"makeemtyshipdiemuving", s}; }
Obstacle b(stylecreate s) { return {"makeembars_smore", s}; }
Obstacle B(stylecreate s) { return {"makeembars_big", s}; }
Obstacle X(stylecreate s) { return {"makeembars_biger", s}; }
Obstacle Br(stylecreate s) { return {"makeembridge", s}; }
Obstacle BrL(stylecreate s) { return {"makeembridgeleft", s}; }
Obstacle BrR(stylecreate s) { return {"makeembridgerigh", s}; }
Obstacle P(stylecreate s) { return {"powerpoles", s}; }

// The fifteen groups, nine steps each, objects in placement order.
const std::array<Group, 15>& groups() {
    // Built on the first call and kept, so emty can hold a reference to a group while it is
    // suspended.
    static const std::array<Group, 15> table = {{
        /* 1 */ {{{T(L)}, {T(L), T(M), B(R)}, {T(L)}, {B(L), b(R), B(M)}, {}, {B(L), T(M), S(R)}, {T(M), T(R)},
                  {T(M), T(R)}, {}}},
        /* 2 */ {{{T(L)}, {T(L)}, {T(L), B(M)}, {}, {T(R), B(M)}, {T(R)}, {V(M), T(R)}, {T(R)}, {V(M), T(R)}}},
        /* 3 */ {{{B(L), B(R), T(M)}, {T(M)}, {T(M), X(R), S(L)}, {T(M), T(L)}, {T(L)}, {T(L), S(M)}, {T(R), T(M)},
                  {T(R), T(M)}, {}}},
        /* 4 */ {{{T(L), S(M)}, {T(R), T(M), T(L)}, {T(L), T(M), T(R)}, {}, {T(M), T(R)}, {S(M)}, {T(L), T(M), T(R)},
                  {T(L), T(M), T(R)}, {}}},
        /* 5 */ {{{B(L)}, {X(R)}, {}, {B(L), B(M), B(R)}, {T(M), X(L), b(R)}, {}, {}, {T(M), X(L), b(R)}, {}}},
        /* 6 */ {{{T(M), S(L), S(R)}, {T(M), T(L), T(R)}, {T(M), S(L), S(R)}, {T(M), T(L), T(R)}, {},
                  {T(M), S(L), S(R)}, {T(M), T(L), T(R)}, {T(M), T(L), T(R)}, {}}},
        /* 7 */ {{{b(M)}, {Br(M)}, {}, {P(L), P(R)}, {}, {}, {}, {V(L)}, {V(M)}}},
        /* 8 */ {{{b(M)}, {P(L), P(R)}, {}, {}, {}, {}, {BrR(M)}, {}, {}}},
        /* 9 */ {{{b(M), P(R)}, {T(L), T(R)}, {X(M)}, {}, {T(R)}, {}, {BrL(M)}, {}, {}}},
        /* 10 */ {{{b(M), T(M), T(R), b(L)}, {}, {T(L), T(R), X(M)}, {}, {P(L), P(R)}, {}, {b(M)}, {Br(M)}, {}}},
        /* 11 */ {{{b(M), b(R), b(L)}, {B(M), B(L)}, {X(R), X(L)}, {X(R), X(L)}, {B(M), X(L)}, {T(M), T(L)}, {b(R)},
                   {T(R), X(M)}, {}}},
        /* 12 */ {{{T(R), T(L), b(M)}, {}, {T(M), P(L)}, {P(R)}, {T(R), b(M), X(L)}, {T(R), X(L)}, {T(R), T(L)},
                   {P(M)}, {}}},
        /* 13 */ {{{T(L), b(M), X(R)}, {T(R)}, {T(M), S(L)}, {T(L), T(R)}, {T(M)}, {T(M)}, {T(M), T(L), T(R)},
                   {T(L), T(R)}, {}}},
        /* 14 */ {{{S(L), S(R)}, {T(L), T(R)}, {}, {T(L), T(R)}, {V(M)}, {V(M), B(L), X(R)}, {P(L), X(M), P(R)},
                   {T(R)}, {}}},
        /* 15 */ {{{T(R)}, {T(M), X(L)}, {T(R)}, {T(L)}, {T(M)}, {T(L)}, {T(R)}, {T(M)}, {}}},
    }};
    return table;
}

// The groups are built in this order, each chaining the next.
constexpr std::array<int, 15> kBuildOrder = {4, 2, 3, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

int nextInBuildOrder(int group) {
    // Stops one short of the end: 4 gives 2 and 1 gives 5, while 15, like an unknown group, falls
    // through to 0, the end of the chain.
    for (std::size_t i = 0; i + 1 < kBuildOrder.size(); ++i)
        if (kBuildOrder[i] == group) return kBuildOrder[i + 1];
    return 0;
}

}  // namespace

ObjectList* Makesupway::mapemty(int group) {
    static constexpr std::array<ObjectList Makesupway::*, 15> lists = {
        &Makesupway::mapemty1,  &Makesupway::mapemty2,  &Makesupway::mapemty3,  &Makesupway::mapemty4,
        &Makesupway::mapemty5,  &Makesupway::mapemty6,  &Makesupway::mapemty7,  &Makesupway::mapemty8,
        &Makesupway::mapemty9,  &Makesupway::mapemty10, &Makesupway::mapemty11, &Makesupway::mapemty12,
        &Makesupway::mapemty13, &Makesupway::mapemty14, &Makesupway::mapemty15};
    // Groups count from 1 and the array from 0; a number outside 1 to 15 yields null.
    if (group < 1 || group > static_cast<int>(lists.size())) return nullptr;
    return &(this->*lists[static_cast<std::size_t>(group - 1)]);
}

ObjectList* Makesupway::findmapemty(std::string_view namemap) {
    constexpr std::string_view prefix = "mapemty";
    if (!namemap.starts_with(prefix)) return nullptr;
    const std::string_view digits = namemap.substr(prefix.size());
    int group = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), group);
    // The whole rest must be a plain number: "mapemty12" gives 12, while "mapemty", "mapemty1x"
    // and "mapemty07" give null.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.starts_with('0')) return nullptr;
    return mapemty(group);
}

void Makesupway::createemty(std::string_view name, stylecreate style, std::string_view namemap) {
    ObjectList* list = findmapemty(namemap);
    if (name == "makeemtyshipdie") {
        // Counting from 0, ten placements use makeemtyshipdie1 and the next ten makeemtyshipdie2;
        // the twentieth sets the count back to 0. This has to come before the prefab is read
        // through kind->field below.
        ++cchangeship;
        makeemtyshipdie = cchangeship > 10 ? makeemtyshipdie2 : makeemtyshipdie1;
        if (cchangeship > 19) cchangeship = 0;
    }
    const Kind* kind = kindNamed(name);
    if (!kind) return;
    const auto side = static_cast<std::size_t>(style);
    locationemty.x = kind->x[side];
    // For a moving train y stays as it was: in group 2, step 7, V(M) follows the T(R) of step 6
    // and so stands at 1.6. Reordering obstacles in the table can therefore change its height.
    if (kind->setsHeight) locationemty.y = kind->y[side];
    const Prefab& prefab = this->*kind->field;
    // An unset prefab places nothing, but locationemty has already changed, so a moving train
    // placed next still takes this height.
    if (!prefab) return;
    GameObject* object = GameObject::Instantiate(prefab, locationemty, transform().rotation());
    if (object && list) list->push_back(object);
}

Coroutine Makesupway::emty4(float tranformz) { return emty(4, tranformz); }

// The group must be 1 to 15, as it indexes the table unchecked. Starting at 4 builds all fifteen;
// starting later in the order leaves out the groups before it.
Coroutine Makesupway::emty(int group, float tranformz) {
    const std::string namemap = "mapemty" + std::to_string(group);
    const Group& steps = groups()[static_cast<std::size_t>(group - 1)];
    if (group == 2) co_await engine::nextFrame();
    for (int i = 1; i <= 9; ++i) {
        // Steps lie 8 units apart: with tranformz at 100, step 1 is at 108 and step 9 at 172. An
        // empty step still takes its wait and its 8 units.
        locationemty.z = tranformz + 8.0f * static_cast<float>(i);
        co_await engine::seconds(delayy);
        for (const Obstacle& obstacle : steps[static_cast<std::size_t>(i - 1)])
            createemty(obstacle.kind, obstacle.side, namemap);
    }
    // The next group starts only after the ninth step, so two links of the chain do not write
    // locationemty in turns. Every chained group gets the same base, location.z - 500; only the
    // first uses the caller's z.
    if (const int next = nextInBuildOrder(group)) {
        StartCoroutine(emty(next, location.z - 500));
        co_return;
    }
    for (int n = 1; n <= 15; ++n) Addallitem(*mapemty(n));
}

// Counts the table's obstacles, 15 for group 1 for instance, so that filling an empty allemty
// needs no reallocation.
void Makesupway::makeRoomForGroups() {
    std::size_t obstacles = 0;
    for (const Group& group : groups())
        for (const Step& step : group) obstacles += step.size();
    allemty.reserve(obstacles);
}

void Makesupway::Addallitem(const ObjectList& group) { allemty.insert(allemty.end(), group.begin(), group.end()); }

// Switches the placed obstacles off, not on; they stay in allemty for later use.
void Makesupway::Enable() {
    for (auto& object : allemty)
        if (object) object->SetActive(false);
}
