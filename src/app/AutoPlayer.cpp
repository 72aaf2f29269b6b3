#include "app/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/CrashWitness.h"
#include "engine/ads/Network.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeField.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"
#include "runner/Playermuving.h"
#include "track/Manageritem.h"
#include "track/Tags.h"
#include "track/TrackLayout.h"
#include "ui/UImanager.h"

namespace app {
namespace {

using track::kLanes;

// An obstacle whose width reaches this close to a lane centre stands in that lane.
constexpr float kLaneReach = 0.6f;

// What the player knows of the runner's moves, in engine seconds: a jump lifts the feet
// 15 t - 20 t² above where it left the ground; a roll brings the runner down at 10 units a second
// and keeps it low for half a second.
constexpr float kJumpSpeed = 15;
constexpr float kJumpHalfGravity = 20;
constexpr float kRollSeconds = 0.5f;
constexpr float kRollDropSpeed = 10;
// From leaving the ground to landing at the same height again.
constexpr float kJumpSeconds = kJumpSpeed / kJumpHalfGravity;
// The runner's capsule standing and rolling.
constexpr float kLowHeight = Playermuving::lowShape.height;
constexpr float kStandingHeight = Playermuving::standingShape.height;
// A lane change takes about 0.2 s, and the runner is over the line into the next lane about 0.1 s
// after it starts; a gesture reaches the game a frame or two after the finger.
constexpr float kLaneChangeSeconds = 0.3f;
constexpr float kEnterSeconds = 0.1f;
// Closer than this to a lane's centre, the runner is in that lane.
constexpr float kOnLane = 0.2f;
constexpr float kMargin = 0.05f;
constexpr float kReactionFrames = 2;
// How far ahead the player plans a lane change, and how much more room a lane must offer.
constexpr float kPlanSeconds = 1.2f;
constexpr float kBetterBy = 0.15f;
constexpr float kLookSeconds = 2.0f;
// Roofs are reached by ramps and jumps; bridge decks far above are not ground.
constexpr float kReachableHeight = 3.6f;
// A move too long for one frame (the track laying a group).
constexpr float kTeleport = 5.0f;

// Every operation the player presses: first the buttons that stand between it and the next run,
// in the order a player answers them, then the revive offer, the results and the menu.
constexpr std::array<std::string_view, AutoPlayer::kOperations> kOperationNames{
    "IAccept", "OK", "closeBNR", "CloseRate", "Resume", "tabtabcontinued", "tabtothebox", "tabtoclosebox",
    "ontheseleckey", "playAgain", "play"};

consteval std::size_t operation(std::string_view name) {
    for (std::size_t i = 0; i < kOperationNames.size(); ++i)
        if (kOperationNames[i] == name) return i;
    throw "not an operation the player presses";
}

// A press that changes nothing is tried again after a while, unless pressing again would do
// something else (the consent box has no untick; a box tapped again gives another reward).
struct DialogButton {
    std::size_t operation;
    bool retry;
};
constexpr std::array<DialogButton, 8> kDialogButtons{{{operation("IAccept"), false},
                                                      {operation("OK"), true},
                                                      {operation("closeBNR"), true},
                                                      {operation("CloseRate"), true},
                                                      {operation("Resume"), true},
                                                      {operation("tabtabcontinued"), true},
                                                      {operation("tabtothebox"), false},
                                                      {operation("tabtoclosebox"), true}}};

// Frames the player looks at a full-screen advert before closing it, and at the results.
constexpr std::uint64_t kAdvertFrames = 45;
constexpr std::uint64_t kButtonFrames = 10;
constexpr std::uint64_t kRetryFrames = 120;
// Without anything to press or play for a minute of the real clock, the game has no way on.
constexpr std::uint64_t kStuckFrames = 3600;
constexpr std::uint64_t kRefreshButtonsFrames = 120;
// How often what a collider's tag means is read again.
constexpr std::uint64_t kResortFrames = 60;
// Further than any train moves between two physics steps.
constexpr float kMovedUnits = 2;
// Running without getting anywhere for this long is a runner stuck in the scene.
constexpr std::uint64_t kStallFrames = 600;

// Times (engine seconds after take-off) between which the feet are at least `h` above the take-off.
std::optional<std::pair<float, float>> jumpWindow(float h) {
    const float disc = kJumpSpeed * kJumpSpeed - 4 * kJumpHalfGravity * h;
    if (disc <= 0) return std::nullopt;
    const float root = std::sqrt(disc);
    return std::make_pair((kJumpSpeed - root) / (2 * kJumpHalfGravity), (kJumpSpeed + root) / (2 * kJumpHalfGravity));
}

// The lanes something from x `lo` to `hi` stands in, first to last (none when first > last): those
// whose centre its width reaches to within kLaneReach.
std::pair<int, int> lanesOf(float lo, float hi) {
    int first = 0;
    while (first < 3 && !(lo < kLanes[first] + kLaneReach)) ++first;
    int last = 2;
    while (last >= 0 && !(hi > kLanes[last] - kLaneReach)) --last;
    return {first, last};
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

// What the player sees of one lane ahead, in engine seconds from now.
struct AutoPlayer::LaneView {
    static constexpr std::size_t kMaxWalls = 24;
    // When the runner would be at something it can neither jump nor roll under, until it is past.
    struct Wall {
        float reach;
        float leave;
    };
    std::array<Wall, kMaxWalls> walls;  // the first wallCount of them
    std::size_t wallCount = 0;
    float hurdle = std::numeric_limits<float>::infinity();  // the first thing it can jump or roll
    float hurdleLead = 0;  // how long before reaching it the jump or roll must start
    bool hurdleWantsRoll = false;

    void addWall(float reach, float leave) {
        if (wallCount < kMaxWalls) walls[wallCount++] = {reach, leave};
    }
    // When, at or after `from`, the runner in this lane would first be at a wall.
    float nextWall(float from) const {
        float at = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < wallCount; ++i)
            if (walls[i].leave > from) at = std::min(at, std::max(walls[i].reach, from));
        return at;
    }
};

AutoPlayer::AutoPlayer(int runs) : runsWanted_(runs) {}

AutoPlayer::~AutoPlayer() = default;

bool AutoPlayer::finished() const {
    const auto ended = static_cast<int>(runs_.size()) - (inRun_ ? 1 : 0);
    return stuck_ || ended >= runsWanted_;
}

namespace {

// Every button in the hierarchy below `object`, shown or not.
void collectButtons(engine::GameObject& object, std::vector<engine::Button*>& out) {
    if (object.isPendingDestroy()) return;
    if (auto* b = object.GetComponent<engine::Button>(); b && !b->operation.empty()) out.push_back(b);
    for (engine::Transform* child : object.transform().children()) collectButtons(child->gameObject(), out);
}

}  // namespace

void AutoPlayer::refreshButtons() {
    engine::EventSystem::get().interfaceRoots(roots_);
    found_.clear();
    for (engine::GameObject* root : roots_) collectButtons(*root, found_);
    // The same buttons as last time: everything known of them stays as it is.
    const bool same = std::equal(found_.begin(), found_.end(), buttons_.begin(), buttons_.end(),
                                 [](const engine::Button* b, const KnownButton& known) { return known.button == b; });
    if (same) return;
    std::vector<KnownButton> fresh;
    for (engine::Button* b : found_) {
        KnownButton entry{b->operation, b};
        for (const KnownButton& known : buttons_)
            if (known.button == b) entry = known;
        fresh.push_back(entry);
    }
    buttons_ = std::move(fresh);
    for (auto& list : bound_) list.clear();
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        for (std::size_t op = 0; op < kOperations; ++op)
            if (buttons_[i].operation == kOperationNames[op]) bound_[op].push_back(i);
}

inline bool AutoPlayer::pressable(const engine::Button* b) {
    return b && b->isActiveAndEnabled() && b->interactable && uncovered(*b);
}

bool AutoPlayer::uncovered(const engine::Button& b) {
    if (uiOrderTaken_ && lastLookedAt_ == &b) return lastUncovered_;
    const auto* rect = b.gameObject().GetComponent<engine::UIRect>();
    if (!rect) return false;
    if (!uiOrderTaken_) {
        engine::EventSystem::get().drawOrder(uiOrder_);
        uiOrderTaken_ = true;
    }
    lastLookedAt_ = &b;
    lastUncovered_ = engine::EventSystem::buttonAt(rect->screenRect().center(), uiOrder_) == &b;
    return lastUncovered_;
}

engine::Button* AutoPlayer::usableButton(std::size_t operation) {
    for (std::size_t i : bound_[operation])
        if (engine::Button* b = buttons_[i].button.get(); pressable(b)) return b;
    return nullptr;
}

inline AutoPlayer::KnownButton* AutoPlayer::seen(std::size_t operation, std::uint64_t frame) {
    KnownButton* found = nullptr;
    for (std::size_t i : bound_[operation]) {
        KnownButton& known = buttons_[i];
        if (!pressable(known.button.get())) {
            known.usableSince = known.pressedAt = 0;
            continue;
        }
        if (known.usableSince == 0) known.usableSince = frame;
        if (!found && frame >= known.usableSince + kButtonFrames) found = &known;
    }
    return found;
}

bool AutoPlayer::reviveSpent() const {
    // A press is forgotten only when its button is seen unusable, and the revive offer is looked
    // at only while its button is usable: a lone button keeps its press.
    const std::vector<std::size_t>& bound = bound_[operation("ontheseleckey")];
    return bound.size() == 1 && buttons_[bound.front()].pressedAt != 0;
}

bool AutoPlayer::press(std::size_t operation, std::uint64_t frame, std::vector<InputCommand>& out, bool retry) {
    KnownButton* known = seen(operation, frame);
    // Once per showing, or again after a while when the press changed nothing.
    if (!known || (known->pressedAt != 0 && (!retry || frame < known->pressedAt + kRetryFrames))) return false;
    known->pressedAt = frame;
    InputCommand c;
    c.frame = frame;
    c.kind = InputCommand::Kind::Click;
    c.name = std::string(kOperationNames[operation]);
    out.push_back(std::move(c));
    busyUntil_ = frame + kButtonFrames;
    lastProgressFrame_ = frame;
    return true;
}

void AutoPlayer::gesture(std::uint64_t frame, engine::SwipeGesture g, std::vector<InputCommand>& out) {
    InputCommand c;
    c.frame = frame;
    c.kind = InputCommand::Kind::Swipe;
    c.swipe = g;
    out.push_back(c);
    // A swipe's pointer events span four frames; the next gesture waits for the finger to lift,
    // and a lane change for the runner to reach its lane.
    busyUntil_ = frame + (g == engine::SwipeGesture::Left || g == engine::SwipeGesture::Right ? 12 : 6);
}

void AutoPlayer::startRun() {
    runs_.emplace_back();
    inRun_ = true;
    startPressed_ = false;
    revivePressed_ = false;
    if (Playermuving* p = Playermuving::player.get()) runStartZ_ = p->transform().position().z;
}

void AutoPlayer::ensureWitness() {
    Playermuving* p = Playermuving::player.get();
    if (!p || (witness_ && &witness_->gameObject() == &p->gameObject())) return;
    witness_ = p->gameObject().GetComponent<CrashWitness>();
    if (!witness_) witness_ = p->gameObject().AddComponent<CrashWitness>();
}

void AutoPlayer::think(std::uint64_t frame, std::vector<InputCommand>& out) {
    uiOrderTaken_ = false;
    // The buttons are looked for where the interface is, again soon after something is shown
    // or hidden (a dialog in a hierarchy of its own appears), and now and then regardless.
    const std::uint64_t shown = engine::EventSystem::get().shownVersion();
    if (buttons_.empty() || frame >= buttonsRefreshedAt_ + kRefreshButtonsFrames ||
        (shown != buttonsShownVersion_ && frame >= buttonsRefreshedAt_ + kButtonFrames)) {
        refreshButtons();
        buttonsRefreshedAt_ = frame;
        buttonsShownVersion_ = shown;
    }
    ensureWitness();
    if (Playermuving::isplay) lastProgressFrame_ = frame;
    if (frame > lastProgressFrame_ + kStuckFrames) stuck_ = true;

    using engine::ads::Network;
    if (Network::shownInterstitial() || Network::shownRewardedVideo()) {
        if (advertSince_ == 0) advertSince_ = frame;
        if (frame >= advertSince_ + kAdvertFrames) {
            InputCommand c;
            c.frame = frame;
            c.kind = InputCommand::Kind::Advert;
            c.name = Network::shownRewardedVideo() ? "watch" : "close";
            out.push_back(c);
            advertSince_ = 0;
            lastProgressFrame_ = frame;
        }
        return;
    }
    if (frame < busyUntil_) return;
    // Operations without a button in the interface are passed over.
    for (const DialogButton& dialog : kDialogButtons)
        if (!bound_[dialog.operation].empty() && press(dialog.operation, frame, out, dialog.retry)) return;

    // The revive offer, when it asks for keys and the player has them.
    const UImanager* flow = UImanager::uimanager.get();
    if (inRun_ && !revivePressed_ && !reviveSpent() && flow && flow->needkey > 0 &&
        engine::Store().GetInt("key") >= flow->needkey && usableButton(operation("ontheseleckey")) &&
        press(operation("ontheseleckey"), frame, out, false)) {
        revivePressed_ = true;
        return;
    }
    // The results or the menu again: the run is over, and the next one starts from there.
    for (const std::size_t start : {operation("playAgain"), operation("play")}) {
        if (bound_[start].empty() || !seen(start, frame)) continue;
        inRun_ = false;
        if (!finished() && press(start, frame, out)) startPressed_ = true;
        return;
    }
    if (Playermuving::isplay) steer(frame, out);
}

inline AutoPlayer::Memory& AutoPlayer::remember(const engine::Collider& c, std::uint64_t frame) {
    // The memory has room for every handle (steer makes it).
    Memory& m = memory_[c.handleIndex()];
    if (m.generation != c.handleGeneration() || frame >= m.sortedAt + kResortFrames) sortOut(m, c, frame);
    return m;
}

void AutoPlayer::sortOut(Memory& m, const engine::Collider& c, std::uint64_t frame) {
    if (m.generation != c.handleGeneration()) {
        m = Memory{};
        m.generation = c.handleGeneration();
    }
    // What the tag says is read again now and then: a pooled obstacle may come back as another.
    m.sortedAt = frame;
    const std::string& tag = c.gameObject().tag;
    m.watched = tag != tags::kPlayer;
    if (tags::obstacle(tag))
        m.seen.kind = Kind::Obstacle;
    else if (tag == tags::kCoin)
        m.seen.kind = Kind::Coin;
    else if (tags::pickupOrDoubleCoins(tag))
        m.seen.kind = Kind::Pickup;
    else if (!c.isTrigger)
        m.seen.kind = Kind::Surface;
    else
        m.watched = false;
}

void AutoPlayer::measure(Memory& m, const engine::Bounds& b, std::uint64_t placement, double now) {
    const float dt = static_cast<float>(now - m.lastTime);
    const float z = b.center.z;
    // A jump of many units is the track laying a group ahead, not motion.
    if (m.lastTime >= 0 && dt > 0) m.seen.speedZ = std::fabs(z - m.centerZ) < kTeleport ? (z - m.centerZ) / dt : 0.0f;
    m.lastTime = now;
    m.placed = true;
    m.placement = placement;
    m.shapeChanges = engine::shapeFieldChanges;
    m.seen.lo = b.min();
    m.seen.hi = b.max();
    m.centerZ = z;
    const auto [first, last] = lanesOf(m.seen.lo.x, m.seen.hi.x);
    m.seen.firstLane = static_cast<std::int8_t>(first);
    m.seen.lastLane = static_cast<std::int8_t>(last);
}

void AutoPlayer::file(const Memory& m) {
    const engine::Vector3& lo = m.seen.lo;
    const engine::Vector3& hi = m.seen.hi;
    if (hi.z < look_.from || lo.z > look_.to) return;
    if (m.seen.kind == Kind::Obstacle) return obstacles_.add(m.seen);
    if (m.seen.kind != Kind::Surface) return pickups_.add(m.seen);
    surfaces_.add({lo, hi});
    if (hi.y > look_.reachable) return;
    for (int i = m.seen.firstLane; i <= m.seen.lastLane; ++i) ledges_[i].add({lo.z, hi.z, hi.y});
}

bool AutoPlayer::lookClosely(Memory& m, const engine::Collider& c, std::uint32_t proxy) {
    remember(c, look_.frame);
    if (!m.watched || !c.isActiveAndEnabled()) return false;
    const std::uint64_t placement = c.transform().worldVersion();
    const double now = look_.now;
    if (m.placed && m.placement == placement && m.shapeChanges == engine::shapeFieldChanges) {
        // Where it was when last seen: standing still.
        if (m.lastTime >= 0 && static_cast<float>(now - m.lastTime) > 0) m.seen.speedZ = 0;
        m.lastTime = now;
    } else {
        measure(m, look_.physics->boundsOf(c, proxy), placement, now);
    }
    return true;
}

void AutoPlayer::lookAlong(engine::PhysicsWorld& physics, std::uint64_t frame, float lookFrom, float lookTo, float reachable) {
    // What is near enough to matter, with how fast it comes (moving trains run towards the runner).
    look_ = {&physics, frame, engine::Time::time, lookFrom, lookTo, reachable};
    obstacles_.clear();
    pickups_.clear();
    surfaces_.clear();
    for (auto& ledges : ledges_) ledges.clear();
    makeRoomForTheWorld(physics);
    const auto look = [this](const engine::Collider& c, std::uint32_t proxy) {
        // The memory has room for every handle (made above).
        Memory& m = memory_[c.handleIndex()];
        // Most of what is in view was seen last time, standing where it stands now: what it is
        // and where it is are known. Anything else is looked at closely.
        if (m.generation != c.handleGeneration() || look_.frame >= m.sortedAt + kResortFrames) {
            if (!lookClosely(m, c, proxy)) return;
        } else if (!m.watched || !c.isActiveAndEnabled()) {
            return;
        } else if (!m.placed || m.seen.speedZ != 0 || m.placement != c.transform().worldVersion() ||
                   m.shapeChanges != engine::shapeFieldChanges) {
            if (!lookClosely(m, c, proxy)) return;
        } else {
            m.lastTime = look_.now;
        }
        file(m);
    };
    // With room for what moved since the physics last placed it.
    physics.forEachAlongZ(lookFrom - kMovedUnits, lookTo + kMovedUnits, look);
}

void AutoPlayer::steer(std::uint64_t frame, std::vector<InputCommand>& out) {
    Playermuving* player = Playermuving::player.get();
    engine::CapsuleCollider* capsule = player ? player->capsule.get() : nullptr;
    engine::Rigidbody* body = player ? player->rb.get() : nullptr;
    // Below running speed the game ignores swipes.
    if (!capsule || !body || Playermuving::speedmuving <= 10) return;
    const engine::Bounds me = capsule->bounds();
    const engine::Vector3 pos = player->transform().position();
    const float feet = me.min().y;
    const float front = me.max().z;
    const float back = me.min().z;
    const float speed = Playermuving::speedmuving;
    const float frameSeconds = static_cast<float>(1.0 / 60.0) * std::max(engine::Time::timeScale, 0.05f);
    const float reaction = kReactionFrames * frameSeconds;
    const bool flying = Manageritem::baycoin || Manageritem::baylongcoin;
    const int lane = static_cast<int>(track::nearestLaneIndex(pos.x));
    // Roofs are reached from the ground the runner would stand on here; overhead decks that no
    // runner reaches do not count.
    const float groundFeet = feet - (pos.y - track::kGroundHeight);

    // Moving over, the runner is in the next lane a little after the swipe and out of its own.
    const float entry = reaction + kEnterSeconds;
    // Only what lies along the stretch of track that matters is looked at.
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(engine::World::current());
    lookAlong(physics, frame, back - 0.5f, front + speed * kLookSeconds, groundFeet + kReachableHeight);

    // Where the feet will be on reaching something in lane `at`: on the highest ground, ramp or
    // roof that runs up to it (a train roof carries the runner over the next front; a ramp up onto
    // one does too).
    auto feetAt = [&](const Sighting& n, int at) {
        float best = groundFeet;
        const float upTo = n.lo.z - 0.2f;
        const float from = n.lo.z - 1.2f;
        for (const Ledge& l : ledges_[at])
            if (l.fromZ <= upTo && l.toZ >= from) best = std::max(best, l.top);
        return best;
    };

    const float vy = body->velocity.y;
    const float gravity = physics.gravity().y;
    const bool airborne = !player->alowjupm || std::fabs(vy) > 0.5f;

    std::array<LaneView, 3> view;
    std::array<float, 3> value{};  // of the coins and pickups within reach in each lane
    // Something between two lanes (a power pole, the side of a train) that a lane change would cross now.
    std::array<bool, 2> gapBlocked{false, false};
    // Where the feet will be on reaching something `reach` seconds away: on the ground it will run
    // on, or, in the air, on the arc the runner follows down to it.
    const auto arcAt = [&](float reach) { return airborne ? feet + (vy + 0.5f * gravity * reach) * reach : feet; };
    for (const Sighting& n : pickups_) {
        // Coins and pickups within reach that a runner in the lane would take: below its head on
        // the arc, or else on the ground there (never lower than the ground here).
        const float closing = std::max(speed - n.speedZ, 1.0f);
        const float reach = std::max(n.lo.z - front, 0.0f) / closing;  // until the runner meets it
        if (reach >= kLookSeconds) continue;
        const float arc = arcAt(reach);
        const auto below = [&](float feetThere) { return n.lo.y < feetThere + kStandingHeight + 1.0f; };
        const float worth = n.kind == Kind::Coin ? 1.0f : 5.0f;
        if (below(arc) || below(groundFeet)) {
            for (int i = n.firstLane; i <= n.lastLane; ++i) value[i] += worth;
        } else {
            for (int i = n.firstLane; i <= n.lastLane; ++i)
                if (below(feetAt(n, i))) value[i] += worth;
        }
    }
    for (const Sighting& n : obstacles_) {
        const float closing = std::max(speed - n.speedZ, 1.0f);
        const float reach = std::max(n.lo.z - front, 0.0f) / closing;  // until the runner meets it
        const float arc = arcAt(reach);
        const float leave = (n.hi.z - back) / closing;  // until the runner is past it
        // Beside the runner now: its feet are where they are.
        if (reach < entry + kMargin && leave > 0 && n.hi.y > feet + 0.05f && n.lo.y < feet + kStandingHeight)
            for (int g = 0; g < 2; ++g)
                if (n.hi.x > kLanes[g] + kLaneReach && n.lo.x < kLanes[g + 1] - kLaneReach) gapBlocked[g] = true;
        for (int i = n.firstLane; i <= n.lastLane; ++i) {
            const float ground = feetAt(n, i);
            const float f = std::max(ground, arc);
            LaneView& v = view[i];
            if (n.hi.y <= f + 0.05f || n.lo.y >= f + kStandingHeight) continue;
            const float crossing = leave - reach;
            // A jump starts from the ground, so in the air only once the runner has landed.
            const float fall = std::max(feet - ground, 0.0f);
            const float landing = airborne && gravity < 0 ? (vy + std::sqrt(vy * vy - 2 * gravity * fall)) / -gravity : 0.0f;
            const auto window = jumpWindow(n.hi.y - ground + 0.15f);
            const bool canJump = !flying && window && crossing <= window->second - window->first &&
                                 reach - window->first >= landing + frameSeconds;
            // A roll pulls an airborne runner down first; it stays low for the rest of the roll.
            const float rollLead = 2 * frameSeconds + fall / kRollDropSpeed;
            const bool canRoll =
                !flying && n.lo.y > ground + kLowHeight + 0.1f && rollLead + crossing < kRollSeconds - 0.05f;
            // Something already beside the runner cannot be jumped any more.
            if ((canRoll || canJump) && reach > 0) {
                if (reach < v.hurdle) {
                    v.hurdle = reach;
                    v.hurdleWantsRoll = canRoll;
                    v.hurdleLead = canRoll ? rollLead : window->first;
                }
            } else {
                v.addWall(reach, leave);
            }
        }
    }

    // At the end of a roof with the next train close beyond the gap, a jump from the edge lands on
    // its roof; falling into the gap meets its front.
    if (player->alowjupm && !airborne && !flying && feet > groundFeet + 1) {
        float roofEnd = pos.z;
        for (const Surface& s : surfaces_) {
            const bool inLane = s.hi.x > kLanes[lane] - kLaneReach && s.lo.x < kLanes[lane] + kLaneReach;
            if (inLane && std::fabs(s.hi.y - feet) < 0.15f && s.lo.z <= pos.z && s.hi.z >= pos.z)
                roofEnd = std::max(roofEnd, s.hi.z);
        }
        const float leaveRoof = (roofEnd - pos.z) / speed;
        const auto nextTrainBeyondTheGap = [&] {
            for (const Sighting& n : obstacles_) {
                const bool inLane = n.hi.x > kLanes[lane] - kLaneReach && n.lo.x < kLanes[lane] + kLaneReach;
                const float gap = (n.lo.z - roofEnd) / std::max(speed - n.speedZ, 1.0f);
                if (inLane && gap > 0 && gap < kJumpSeconds - 0.1f && n.lo.y < feet &&
                    n.hi.y > feet - 1 && n.hi.y <= feet + 0.3f)
                    return true;
            }
            return false;
        };
        if (leaveRoof <= reaction + 2 * frameSeconds && nextTrainBeyondTheGap())
            return gesture(frame, engine::SwipeGesture::Up, out);
    }

    LaneView& here = view[lane];
    const float wallHere = here.nextWall(0);
    // A hurdle before any wall: jump or roll so the runner is high or low enough as it gets there.
    if (here.hurdle < wallHere && here.hurdle - here.hurdleLead <= reaction + frameSeconds) {
        // A roll already under way keeps the runner low to the end.
        if (here.hurdleWantsRoll) {
            if (capsule->height >= kStandingHeight) return gesture(frame, engine::SwipeGesture::Down, out);
            return;
        }
        if (player->alowjupm) return gesture(frame, engine::SwipeGesture::Up, out);
    }
    // Lane changes wait for the last one to reach its lane.
    if (std::fabs(pos.x - kLanes[lane]) > kOnLane) return;
    // The next lane must be clear while the runner gets there, and leave time to finish the move
    // before a jump there: the lane change's own push would take the jump away.
    auto offer = [&](int to) {
        if (to < 0 || to > 2 || gapBlocked[std::min(lane, to)]) return -1.0f;
        const LaneView& v = view[to];
        if (v.nextWall(entry - kMargin) < entry + kEnterSeconds) return -1.0f;
        if (!v.hurdleWantsRoll && v.hurdle - v.hurdleLead < reaction + kLaneChangeSeconds) return -1.0f;
        return std::min(v.nextWall(entry), kLookSeconds);
    };
    const float roomHere = std::min(wallHere, kLookSeconds);
    int target = lane;
    if (roomHere < kPlanSeconds) {
        // The lane with the most room, one lane at a time; the far lane only through a free middle.
        float best = roomHere + kBetterBy;
        for (int step : {-1, 1}) {
            const int next = lane + step;
            float room = offer(next);
            if (room < 0) continue;
            if (const int far = next + step; far >= 0 && far < 3 && room > 2 * entry + kLaneChangeSeconds)
                room = std::max(room, std::min(view[far].nextWall(2 * entry), kLookSeconds));
            if (room > best) {
                best = room;
                target = next;
            }
        }
    } else {
        // Nothing to fear: go for coins and pickups in a lane that is as safe.
        float best = value[lane];
        for (int step : {-1, 1}) {
            const int next = lane + step;
            if (offer(next) >= kPlanSeconds && value[next] > best) {
                best = value[next];
                target = next;
            }
        }
    }
    if (target != lane) {
        // A sideways push left over (held against the edge of the track) makes the game hold the
        // next lane change back; a roll takes the push away.
        if (std::fabs(body->velocity.x) > 1) {
            if (roomHere < kPlanSeconds / 2 && capsule->height >= kStandingHeight)
                return gesture(frame, engine::SwipeGesture::Down, out);
            return;
        }
        return gesture(frame, target > lane ? engine::SwipeGesture::Right : engine::SwipeGesture::Left, out);
    }
    // No way round and a crash coming: a hoverboard from the stock absorbs it.
    if (wallHere < reaction + 3 * frameSeconds && !Manageritem::van && UImanager::getvan && engine::Store().GetInt("van") > 0) {
        InputCommand c;
        c.frame = frame;
        c.kind = InputCommand::Kind::Key;
        c.name = "space";
        out.push_back(c);
        busyUntil_ = frame + 12;
    }
}

void AutoPlayer::makeRoomForTheWorld(const engine::PhysicsWorld& physics) {
    // A look along the track finds at most every collider, and remembers them by their handles.
    const std::size_t colliders = physics.colliderSlots();
    if (colliders > roomForColliders_) {
        roomForColliders_ = colliders;
        obstacles_.makeRoom(colliders);
        pickups_.makeRoom(colliders);
        surfaces_.makeRoom(colliders);
        for (auto& ledges : ledges_) ledges.makeRoom(colliders);
    }
    if (memory_.size() < engine::Object::handleSlots()) memory_.resize(engine::Object::handleSlots());
}

void AutoPlayer::observe(std::uint64_t frame) {
    // The lists the next look fills grow now, with the objects this frame made.
    makeRoomForTheWorld(engine::PhysicsWorld::of(engine::World::current()));
    const bool playing = Playermuving::isplay;
    if (playing && startPressed_) startRun();
    if (inRun_ && !runs_.empty()) {
        Run& run = runs_.back();
        Playermuving* p = Playermuving::player.get();
        // Running again in the same run: the keys paid for it, or else the hoverboard took the crash.
        if (playing && !wasPlaying_ && !run.crashes.empty() && run.crashes.back().survived.empty())
            run.crashes.back().survived = revivePressed_ ? "revived with keys" : "the hoverboard took it";
        if (playing && p) {
            const float z = p->transform().position().z;
            if (!wasPlaying_ || z > furthestZ_ + 1) {
                furthestZ_ = z;
                furthestAt_ = frame;
                secondsAtFurthest_ = run.seconds;
            } else if (run.stalledAt == 0 && frame > furthestAt_ + kStallFrames) {
                run.stalledAt = furthestAt_;
                run.secondsBeforeStall = secondsAtFurthest_;
            }
        }
        if (playing) {
            run.seconds += engine::Time::deltaTime;
            // The counters only grow during a run; the first frame of a run may still show the
            // last run's, so the latest value is the run's own.
            run.score = UImanager::coinmuving;
            run.coins = UImanager::coin;
            if (p) run.distance = std::max(run.distance, p->transform().position().z - runStartZ_);
        } else if (wasPlaying_) {
            Crash crash;
            crash.frame = engine::Time::frameCount;
            crash.z = p ? p->transform().position().z : 0;
            const CrashWitness* w = witness_.get();
            if (w && !w->last().tag.empty() && w->last().frame + 30 >= crash.frame)
                crash.cause = (w->last().tag == tags::kDie ? "ran into " : "stumbled on ") + w->last().name + " (" + w->last().tag + ")";
            else
                crash.cause = "unknown";
            run.crashes.push_back(std::move(crash));
            revivePressed_ = false;
        }
    }
    wasPlaying_ = playing;
}

std::string AutoPlayer::summary(const RunClock& clock) const {
    std::string s;
    char line[512];
    const int ended = static_cast<int>(runs_.size());
    std::snprintf(line, sizeof line, "autoplay: seed %llu, %d run%s%s\n", static_cast<unsigned long long>(clock.seed), ended,
                  ended == 1 ? "" : "s",
                  stuck_ ? " (stopped: the game offered nothing to press or play for a minute)" : "");
    s += line;
    std::vector<double> seconds;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const Run& r = runs_[i];
        seconds.push_back(r.survived());
        std::snprintf(line, sizeof line, "run %zu: score %d, coins %d, distance %.1f, %.1f s of game time, %zu crash%s\n", i + 1,
                      r.score, r.coins, static_cast<double>(r.distance), r.seconds, r.crashes.size(),
                      r.crashes.size() == 1 ? "" : "es");
        s += line;
        if (r.stalledAt != 0) {
            std::snprintf(line, sizeof line, "  stalled from frame %llu, after %.1f s: running, but no headway for ten seconds\n",
                          static_cast<unsigned long long>(r.stalledAt), r.secondsBeforeStall);
            s += line;
        }
        for (const Crash& c : r.crashes) {
            std::snprintf(line, sizeof line, "  crash at frame %llu, z %.1f: %s%s%s\n", static_cast<unsigned long long>(c.frame),
                          static_cast<double>(c.z), c.cause.c_str(), c.survived.empty() ? "" : "; ", c.survived.c_str());
            s += line;
        }
    }
    if (!seconds.empty()) {
        double sum = 0;
        for (double v : seconds) sum += v;
        std::snprintf(line, sizeof line, "survival (to a crash, or to where a run stalled): mean %.1f s, min %.1f s, median %.1f s, max %.1f s\n", sum / seconds.size(),
                      *std::min_element(seconds.begin(), seconds.end()), median(seconds),
                      *std::max_element(seconds.begin(), seconds.end()));
        s += line;
    }
    const double ratio = clock.wallSeconds > 0 ? clock.simulatedSeconds / clock.wallSeconds : 0;
    std::snprintf(line, sizeof line, "frames %llu, simulated %.1f s, game time %.1f s, wall %.2f s, simulated/real %.0f\n",
                  static_cast<unsigned long long>(clock.frames), clock.simulatedSeconds, clock.engineSeconds, clock.wallSeconds,
                  ratio);
    s += line;
    if (clock.afterFirstMinute.residentKb > 0)
        std::snprintf(line, sizeof line, "memory: VmRSS %.1f MB after the first minute, %.1f MB at the end; VmHWM %.1f MB\n",
                      clock.afterFirstMinute.residentKb / 1024.0, clock.atEnd.residentKb / 1024.0, clock.atEnd.peakKb / 1024.0);
    else
        std::snprintf(line, sizeof line, "memory: VmRSS %.1f MB at the end; VmHWM %.1f MB\n", clock.atEnd.residentKb / 1024.0,
                      clock.atEnd.peakKb / 1024.0);
    s += line;
    return s;
}

}  // namespace app
