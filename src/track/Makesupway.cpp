/*
 * Lays the track and its obstacle groups ahead of the runner. Awake reserves room and starts the
 * opening sequence, which places the first pieces, has the groups built and then sets out the
 * opening ones. From then on Update watches the runner's z, and each threshold crossed moves the
 * next piece of the ring to location.z and may bring up one group. Pieces share location as their
 * cursor, while groups are shifted as a whole, so their inner spacing stays as built.
 */
#include "track/Makesupway.h"

#include <array>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsStore.h"
#include "runner/Playermuving.h"
#include "track/Manageritem.h"

using engine::Coroutine;
using engine::GameObject;
using engine::Vector3;

namespace {

// Draw index → obstacle group (and the coin layout laid with it).
constexpr std::array<int, 15> kDrawTable = {4, 2, 3, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr int kStartDraws = 13;  // the opening groups come from the first thirteen
constexpr int kRunDraws = 15;

constexpr float kPieceLength = 80;
constexpr float kCopyLength = 40;

float zOf(const GameObject& object) { return object.transform().position().z; }

void place(GameObject& piece, float z) { piece.transform().setPosition({0, 0, z}); }

}  // namespace

// These values are static and outlive a component, so they are put back when the runtime resets.
void Makesupway::ResetClassWide() {
    makemap = nullptr;
    checkshowx = 100;
    backtobehigh = 1;
    isnewgame = false;
}

void Makesupway::Awake() {
    // Each run lays its obstacle groups in a chain, a group starting the next before it ends.
    engine::Coroutine::keepFrames(2, [this] { return emty(1, 0); });
    engine::Coroutine::keepFrames(1, [this] { return CheckshowGameOject(); });
    // List room and coroutine frames are reserved before CheckshowGameOject starts, because that
    // sequence sets off the group build.
    makeRoomForGroups();
    prepareCoinLayouts();
    Getthac();
    StartCoroutine(CheckshowGameOject());
    makemap = this;
    valueofmap = 0;
    checkshowx = 100;
    // A store without the key "hd" marks a first game, which shows the tutorial course and changes
    // the opening groups below.
    if (!engine::Store().HasKey("hd")) {
        isnewgame = true;
        if (MapHowToPlay) MapHowToPlay->SetActive(true);
    }
}

void Makesupway::Update() {
    const Playermuving* runner = Playermuving::player.get();
    if (!runner) return;
    checkshow = runner->transform().position().z;
    // With the starting value 100, the first crossing raises the threshold to 180, the next to
    // 260. At most one crossing is handled per frame.
    if (checkshow >= checkshowx) {
        checkshowx += kPieceLength;
        StartCoroutine(randumallmap());
    }
}

// Redraws until the index differs from the previous one, so count must be at least 2 or the loop
// could never end. Since lasrandum starts at 0, the very first draw cannot be index 0, which is
// group 4.
int Makesupway::drawgroup(int count) {
    int index = engine::Random::Range(0, count);
    while (index == lasrandum) index = engine::Random::Range(0, count);
    lasrandum = index;
    return kDrawTable[static_cast<std::size_t>(index)];
}

Coroutine Makesupway::CheckshowGameOject() {
    // The two long pieces at the start of the track, one tenth of a piece per step.
    const std::array<engine::Ref<GameObject>*, 2> first = {&Map1, &Map2};
    // From the default zeros, Map1 goes to 0 and Map2 to 80, and the cursor then stands at 160.
    // Each piece is moved only while its z is negative, so the later steps of a pass just advance
    // the cursor.
    for (std::size_t pass = 0; pass < first.size(); ++pass) {
        for (int step = 1; step <= 10; ++step) {
            co_await engine::seconds(0.01f);
            if (!makesupway) continue;
            GameObject* piece = first[pass]->get();
            if (piece && zOf(*piece) < 0) {
                piece->SetActive(true);
                place(*piece, location.z);
            }
            location.z = addlocation + kPieceLength / 10 * static_cast<float>(step);
        }
        addlocation = location.z;
        if (pass == 0) {
            // With the defaults this passes -920, far behind the start; the groups are brought
            // forward from there when drawn.
            StartCoroutine(emty4(location.z - 1000));
            co_await engine::seconds(0.5f);
        }
    }
    // Three pairs of the short piece.
    const std::array<ObjectList*, 3> pairs = {&map2, &map21, &map22};
    // Each pair covers 80 units: the first one lies at 160 and 200, and after all three the cursor
    // stands at 400.
    for (ObjectList* pair : pairs) {
        for (int step = 1; step <= 2; ++step) {
            co_await engine::seconds(0.01f);
            if (!makesupway) continue;
            if (GameObject* copy = GameObject::Instantiate(makesupwaymap3, {0, 0, location.z}, transform().rotation()))
                pair->push_back(copy);
            location.z = addlocation + kCopyLength * static_cast<float>(step);
        }
        addlocation = location.z;
    }
    // The wait gives the group build time, as placeopeninggroup skips a group whose list is still
    // empty.
    co_await engine::seconds(3);
    Enable();
    // The opening groups; a first game keeps the start clear for the tutorial and places one.
    for (int turn = 0; turn < 2; ++turn) {
        // From the default 30, a normal game places its groups with distinctplayer 30 and 110. A
        // first game skips turn 0 before any addition and places its single group with 95.
        const int group = drawgroup(kStartDraws);
        if (isnewgame && turn == 0) continue;
        if (isnewgame) distinctplayer += 65;
        placeopeninggroup(group);
        distinctplayer += 80;
    }
}

void Makesupway::placeopeninggroup(int group) {
    ObjectList* list = mapemty(group);
    if (!list || list->empty() || !list->front()) return;
    for (auto& object : *list)
        if (object) object->SetActive(true);
    // The straight-line distance cancels the gap back to this component, and distinctplayer is
    // added on top. A first object at z -900, level with a component at the origin, moves by 930
    // and lands at z 30. The whole group gets the same shift.
    distinct = glm::distance(list->front()->transform().position(), transform().position()) + distinctplayer;
    for (auto& object : *list)
        if (object) object->transform().setPosition(object->transform().position() + Vector3(0, 0, distinct));
    StartCoroutine(Createcoinformap(group, zOf(*list->front())));
}

// With the runner at z 300, a piece counts as behind only below z 220. A missing piece or runner
// gives false, so nothing is moved.
bool Makesupway::behindrunner(const GameObject* piece) const {
    const Playermuving* runner = Playermuving::player.get();
    return piece && runner && zOf(*piece) < runner->transform().position().z - kPieceLength;
}

// Lays one slot of the ring: 0 and 1 are the long pieces, 2 to 4 the pairs, 5 to 7 the remaining
// single pieces. From slot 2 on, a piece not yet behind the runner stays where it is and the
// cursor does not advance, but the ring still steps on and a group may still be drawn.
Coroutine Makesupway::randumallmap() {
    const int slot = valueofmap;
    if (slot <= 1) {
        if (GameObject* piece = (slot == 0 ? Map1 : Map2).get()) {
            piece->SetActive(true);
            place(*piece, location.z);
            location.z += kPieceLength;
        }
    } else if (slot <= 4) {
        ObjectList& pair = slot == 2 ? map2 : (slot == 3 ? map21 : map22);
        if (!pair.empty() && behindrunner(pair.front().get())) {
            for (std::size_t i = 0; i < pair.size(); ++i) {
                if (GameObject* copy = pair[i].get()) {
                    copy->SetActive(true);
                    place(*copy, location.z);
                }
                co_await engine::seconds(0.01f);
                // The cursor advances even for a missing copy, so two entries always take up 80
                // units.
                location.z += kCopyLength;
            }
        }
    } else {
        GameObject* piece = (slot == 5 ? Map6hamcho : (slot == 6 ? Map5 : Map4)).get();
        if (behindrunner(piece)) {
            place(*piece, location.z);
            piece->SetActive(true);
            location.z += kPieceLength;
        }
        if (slot == 7) Getthac();
    }
    valueofmap = (slot + 1) % 8;
    randumtheemty();
}

void Makesupway::randumtheemty() {
    // No group in front of or at the start of the quiet piece.
    if (Map4) {
        const float quiet = zOf(*Map4);
        // With the quiet piece at z 560, no group is drawn while the runner is between 440 and
        // 570.
        if (checkshow > quiet - 120 && checkshow < quiet + 10) {
            Getthac();
            return;
        }
    }
    // During the jetpack the sky trail is the track until its last stretch.
    const Playermuving* runner = Playermuving::player.get();
    if (Manageritem::baylongcoin && coinend && runner && runner->transform().position().z < zOf(*coinend) - 120) return;
    if (!call) return;
    // The gate closes before the group starts, and gateopen reopens it half a second later.
    call = false;
    StartCoroutine(gateopen());
    StartCoroutine(Randummap(drawgroup(kRunDraws)));
}

Coroutine Makesupway::gateopen() {
    co_await engine::seconds(0.5f);
    call = true;
}

Coroutine Makesupway::Randummap(int group) {
    ObjectList* list = mapemty(group);
    if (!list) co_return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        co_await engine::nextFrame();
        GameObject* object = (*list)[i].get();
        if (!object) continue;
        object->SetActive(true);
        const Vector3 at = object->transform().position();
        // Measured once, from the first object, and reused for the rest so the group keeps its
        // shape. If checkshowx is 180 and the first object is at z -900 on the centre line at
        // height 0, the distance is 1096 and it lands at 196. A distance has no sign, so
        // backtobehigh supplies the direction.
        if (i == 0) DistanceTranslate = glm::distance(at, Vector3(0, 0, checkshowx + 16));
        object->transform().setPosition(at + Vector3(0, 0, DistanceTranslate * backtobehigh));
        // Coins start from the first object's new z, and only outside the jetpack, whose trail has
        // its own coins.
        if (i == 0 && !Manageritem::baylongcoin) StartCoroutine(Createcoinformap(group, zOf(*object)));
    }
}

// Shows one variant and hides the others. Missing variants are skipped, so drawing one of those
// leaves none visible.
void Makesupway::Getthac() {
    const int shown = engine::Random::Range(0, 3);
    const std::array<GameObject*, 3> variants = {tha1.get(), th2.get(), th3.get()};
    for (std::size_t i = 0; i < variants.size(); ++i)
        if (variants[i]) variants[i]->SetActive(static_cast<int>(i) == shown);
}
