#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/InputCommand.h"
#include "app/ProcessMemory.h"
#include "engine/core/Object.h"
#include "engine/physics/Bounds.h"

namespace engine {
class Button;
class Collider;
class GameObject;
class PhysicsWorld;
}  // namespace engine

namespace app {

class CrashWitness;

// How long a session ran, for the summary.
struct RunClock {
    std::uint64_t seed = 0;
    std::uint64_t frames = 0;
    double simulatedSeconds = 0;  // of the real clock, 60 frames a second
    double engineSeconds = 0;     // of game time, which the time scale stretches
    double wallSeconds = 0;
    ProcessMemory afterFirstMinute;
    ProcessMemory atEnd;
};

// An automatic player. It reads the screen the way a player would, through the scene: the
// buttons that are shown, the obstacles and their tags in its lane and the neighbouring ones, the
// coins and pickups. It starts from the main menu, swipes to survive and collect, takes the revive
// offer when it has the keys, goes through the results and plays again, and keeps a log of every
// run for the summary. Parts of the game that are missing are skipped: it only presses what exists.
class AutoPlayer {
public:
    // Plays `runs` runs; the session's frame limit may end it sooner.
    explicit AutoPlayer(int runs);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Before frame `frame` runs: what the player does now.
    void think(std::uint64_t frame, std::vector<InputCommand>& out);
    // After the frame ran: what came of it.
    void observe(std::uint64_t frame);
    // Every run is played, or the game offered nothing to press for a minute.
    bool finished() const;

    std::string summary(const RunClock& clock) const;

    // How many operations the player presses.
    static constexpr std::size_t kOperations = 11;

    // A crash as the player saw it: what the runner last ran into.
    struct Crash {
        std::uint64_t frame = 0;
        float z = 0;
        std::string cause;
        // How the run went on, when it did: a revive paid with keys, or a hoverboard taking the hit.
        std::string survived;
    };
    struct Run {
        int score = 0;
        int coins = 0;
        float distance = 0;
        double seconds = 0;  // game time while running
        std::vector<Crash> crashes;
        // Frame from which the runner, though running, made no headway for ten seconds (0 if
        // never), and the game time it had run until then.
        std::uint64_t stalledAt = 0;
        double secondsBeforeStall = 0;
        // Game time the run counts as survived: to its end, or to where it stalled.
        double survived() const { return stalledAt != 0 ? secondsBeforeStall : seconds; }
    };
    const std::vector<Run>& runs() const { return runs_; }

private:
    struct KnownButton {
        std::string operation;
        engine::Ref<engine::Button> button;
        std::uint64_t usableSince = 0;  // frame it was first seen usable, 0 while it is not
        std::uint64_t pressedAt = 0;    // last press while it stayed usable, 0 for none
    };
    // A collider the player watches, with what its tag means to a runner: something to avoid, to
    // collect, or to run on (ground, ramps, roofs).
    enum class Kind : std::uint8_t { Obstacle, Coin, Pickup, Surface };
    // Something seen along the track, by its lowest and highest corners, with how fast it moves
    // along the track, what it is and the lanes it stands in (first to last; none when first > last).
    struct Sighting {
        engine::Vector3 lo{0};
        engine::Vector3 hi{0};
        float speedZ = 0;  // estimated, for moving trains
        Kind kind = Kind::Surface;
        std::int8_t firstLane = 0;
        std::int8_t lastLane = -1;
    };
    // What the player remembers of a collider it has looked at, by the collider's handle.
    struct Memory {
        std::uint32_t generation = 0;  // of the collider remembered; another one in the slot is new
        bool watched = false;          // whether it matters to a runner at all
        bool placed = false;           // whether `seen` and centerZ below were taken
        std::uint64_t sortedAt = 0;    // frame its tag was last read
        double lastTime = -1;          // engine time it was last seen
        // Its bounds when last seen, and what they came from: while its transform keeps that
        // placement and no collider's shaping field changed, they hold.
        std::uint64_t placement = 0;
        std::uint64_t shapeChanges = 0;
        float centerZ = 0;
        // What a look files of it (its kind is read from its tag, its lanes taken with the bounds).
        Sighting seen;
    };
    // Ground, a ramp or a roof.
    struct Surface {
        engine::Vector3 lo;
        engine::Vector3 hi;
    };
    // A surface a runner in some lane can get onto: where it runs along the track, and its top.
    struct Ledge {
        float fromZ;
        float toZ;
        float top;
    };
    struct LaneView;

    // Shown, pressable and not covered by anything in front of it: a finger on its middle presses it.
    bool pressable(const engine::Button* b);
    // Nothing in front of a shown button covers its middle.
    bool uncovered(const engine::Button& b);
    // Operations are numbered, in AutoPlayer.cpp's list of those the player presses.
    bool press(std::size_t operation, std::uint64_t frame, std::vector<InputCommand>& out, bool retry = true);
    // The button bound to `operation` when it is shown, can be pressed and nothing covers it.
    engine::Button* usableButton(std::size_t operation);
    // ... and has been for long enough that a player would have seen it. The button found.
    KnownButton* seen(std::size_t operation, std::uint64_t frame);
    // The revive offer's lone button was pressed at an earlier offer and, pressed only once a
    // showing, is never pressed again: looking at it would change nothing.
    bool reviveSpent() const;
    void refreshButtons();
    Memory& remember(const engine::Collider& c, std::uint64_t frame);
    // Reads what the collider's tag means again, or for the first time.
    void sortOut(Memory& m, const engine::Collider& c, std::uint64_t frame);
    // Takes a collider's bounds where it stands now, and its speed from where it was last seen.
    void measure(Memory& m, const engine::Bounds& b, std::uint64_t placement, double now);
    // Fills obstacles_, pickups_, surfaces_ and ledges_ with what lies from z `lookFrom` to `lookTo`, and follows
    // the speed of everything in view. Surfaces up to `reachable` can be run onto.
    void lookAlong(engine::PhysicsWorld& physics, std::uint64_t frame, float lookFrom, float lookTo, float reachable);
    // A look at one collider: what it is, where it stands and how fast it moves, taken afresh where
    // they may have changed.
    // Whether the look files it: it matters to a runner and is in play.
    bool lookClosely(Memory& m, const engine::Collider& c, std::uint32_t proxy);
    // Files what the memory says of a collider under what the look sees.
    void file(const Memory& m);
    void steer(std::uint64_t frame, std::vector<InputCommand>& out);
    void gesture(std::uint64_t frame, engine::SwipeGesture g, std::vector<InputCommand>& out);
    void startRun();
    void ensureWitness();

    int runsWanted_;
    std::vector<Run> runs_;
    bool inRun_ = false;
    bool startPressed_ = false;  // play or play-again was pressed and the run has not begun yet
    bool wasPlaying_ = false;
    bool revivePressed_ = false;
    float runStartZ_ = 0;
    float furthestZ_ = 0;                // the runner's furthest z since it last started running
    std::uint64_t furthestAt_ = 0;
    double secondsAtFurthest_ = 0;
    std::uint64_t lastProgressFrame_ = 0;
    std::uint64_t busyUntil_ = 0;     // frame until which a gesture or click is still going on
    std::uint64_t advertSince_ = 0;   // frame the full-screen advert appeared, 0 when none
    std::uint64_t buttonsRefreshedAt_ = 0;
    std::uint64_t buttonsShownVersion_ = 0;
    bool stuck_ = false;
    std::vector<KnownButton> buttons_;
    // For each operation the player presses, where its buttons stand among the known ones.
    std::array<std::vector<std::size_t>, kOperations> bound_;
    // Where the interface is and the buttons found there when they were last looked for, kept to
    // reuse their memory.
    std::vector<engine::GameObject*> roots_;
    std::vector<engine::Button*> found_;
    // The interface's draw order, taken at most once a frame for all the buttons looked at, and
    // the last button looked up in it this frame.
    std::vector<engine::GameObject*> uiOrder_;
    bool uiOrderTaken_ = false;
    const engine::Button* lastLookedAt_ = nullptr;
    bool lastUncovered_ = false;
    // Grows the lists a look along the track fills to what the world holds.
    void makeRoomForTheWorld(const engine::PhysicsWorld& physics);
    // The look along the track under way.
    struct Look {
        engine::PhysicsWorld* physics = nullptr;
        std::uint64_t frame = 0;
        double now = 0;
        float from = 0;
        float to = 0;
        float reachable = 0;  // surfaces up to this high can be run onto
    };
    Look look_;
    std::size_t roomForColliders_ = 0;  // the most colliders the lists below were given room for
    std::vector<Memory> memory_;
    // A list a look fills afresh, in room made beforehand for all it can find: filling it never
    // allocates.
    template <class T>
    class Filled {
    public:
        void makeRoom(std::size_t n) {
            if (slots_.size() < n) slots_.resize(std::max(n, 2 * slots_.size()));
        }
        void clear() { count_ = 0; }
        void add(const T& item) { slots_[count_++] = item; }
        const T* begin() const { return slots_.data(); }
        const T* end() const { return slots_.data() + count_; }

    private:
        std::vector<T> slots_;
        std::size_t count_ = 0;
    };
    // This frame's sightings: obstacles, coins and pickups, and the ground, ramps and roofs.
    Filled<Sighting> obstacles_;
    Filled<Sighting> pickups_;
    Filled<Surface> surfaces_;
    std::array<Filled<Ledge>, 3> ledges_;  // of each lane
    engine::Ref<CrashWitness> witness_;
};

}  // namespace app
