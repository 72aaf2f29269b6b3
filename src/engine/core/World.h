#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"

namespace engine {

// A service plugged into the frame loop (physics, web, adverts, input). The world calls it at
// fixed points of each frame, each system in the order it was added.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // After each fixed step's FixedUpdate.
    virtual void fixedStep(float /*dt*/) { unused(kFixedStepHook); }
    // Once the fixed steps are done: what other threads and services finished reaches the game,
    // with the real time the frame stands for.
    virtual void deliverEvents(double /*realDt*/) { unused(kDeliverEventsHook); }
    // After every system delivered its events, before Update.
    virtual void beforeUpdate() { unused(kBeforeUpdateHook); }
    // After render, before the deferred destroys.
    virtual void endFrame() { unused(kEndFrameHook); }
    virtual void sceneUnloading() {}

private:
    friend class World;
    // The base hooks mark themselves unused, so the world stops calling a hook a system lacks.
    static constexpr int kFixedStepHook = 0, kDeliverEventsHook = 1, kBeforeUpdateHook = 2, kEndFrameHook = 3;
    static constexpr int kHookCount = 4;
    void unused(int hook) { unusedHooks_ |= static_cast<std::uint8_t>(1u << hook); }
    bool uses(int hook) const { return !((unusedHooks_ >> hook) & 1u); }
    std::uint8_t unusedHooks_ = 0;
};

// Owns the scene and runs the frame: fixed steps → Update → sequences → LateUpdate → render →
// deferred destroys (and a scene load asked for during the frame).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool exists();

    GameObject* createObject(std::string name, GameObject* parent = nullptr);

    // Advances one frame by `realDt` seconds of real time.
    void step(double realDt);

    void destroy(Object* target, float delay = 0);
    void destroyImmediate(Object* target);
    void keepOnLoad(GameObject* target);

    using SceneBuilder = std::function<void(World&)>;
    void registerScene(std::string name, SceneBuilder builder);
    // Takes effect at the end of the current frame (or at once between frames, via loadSceneNow).
    void LoadScene(std::string_view name);
    void loadSceneNow(std::string_view name);
    const std::string& activeScene() const { return activeScene_; }

    // Components added inside a build scope wake (Awake, OnEnable) only when the outermost
    // scope closes, so a builder can set every editor value first.
    void beginBuild() { ++buildDepth_; }
    void endBuild();

    GameObject* find(std::string_view name) const;
    template <class T>
    T* findObjectOfType() const {
        for (const auto& o : objects_)
            if (o && o->activeInHierarchy() && !o->isPendingDestroy())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::size_t objectCount() const;
    // How many objects and components were made or destroyed in this world so far: a frame that
    // leaves it unchanged ran on the scene as it stood.
    std::uint64_t churn() const { return churn_; }

    void applicationPause(bool paused);
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    void addSystem(std::unique_ptr<WorldSystem> system);
    // The first system that is a T. Systems are only ever added, so once found it stays the answer.
    template <class T>
    T* system() const {
        const void* type = &detail::typeKey<T>;
        for (const FoundSystem& found : foundSystems_)
            if (found.type == type) return static_cast<T*>(found.system);
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                foundSystems_.push_back({type, t});
                return t;
            }
        return nullptr;
    }
    // Whether this world's frames are ever drawn. A headless run leaves out what only a picture
    // shows (how a coin has turned, a figure's limbs); nothing the game decides depends on it.
    bool drawsPictures() const { return drawsPictures_; }
    void setDrawsPictures(bool drawn);
    // Wakes every resting component (Component::setResting): what they wait for has changed.
    void wakeResting();
    // Called once per frame between LateUpdate and the deferred destroys.
    void setRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }

    // The children of a transform as they were when it was made, to walk while the callbacks of
    // the walk may re-parent them. The lists are the world's, one per level of nested walks, and
    // keep their storage, so a walk allocates nothing once the scene has been walked as deep.
    class ChildrenCopy {
    public:
        ChildrenCopy(World& world, const Transform& parent);
        ~ChildrenCopy() { --world_.childrenCopiesInUse_; }
        ChildrenCopy(const ChildrenCopy&) = delete;
        ChildrenCopy& operator=(const ChildrenCopy&) = delete;
        std::vector<Transform*>::const_iterator begin() const { return list_.begin(); }
        std::vector<Transform*>::const_iterator end() const { return list_.end(); }

    private:
        World& world_;
        std::vector<Transform*>& list_;
    };

    // Sequences.
    CoroutineId startCoroutine(Component& owner, Coroutine&& sequence);
    void stopCoroutine(CoroutineId id);
    void stopCoroutines(Component& owner);
    bool isRunning(CoroutineId id) const;
    std::size_t runningCoroutines() const;
    // Real seconds from the start of this frame until the first wait for seconds ends, of engine
    // time (at the present time scale) or real time; infinity when no sequence waits so.
    double secondsToNextTimedWait() const;

private:
    friend class GameObject;
    friend class Component;

    struct Running {
        Coroutine::Handle handle;
        Component* owner;
        std::uint64_t id;
        bool stopped;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double at;
    };

    void componentAttached(Component& c);
    void wake(Component& c);
    void activeChanged(GameObject& go, bool nowActive);
    void enableChanged(Component& c);
    void resumeWhere(bool fixedPhase);
    void compactCoroutines();
    // What the running sequences wait for, gathered as each one suspends, so that a pass in
    // which none of them can go on does not walk them: the earliest moment of each clock a timed
    // wait ends at, whether one waits for a physics step, and whether one waits for something
    // looked at in every frame (the next frame, a condition, the clock moving on at all). It may
    // promise too much (a sequence stopped since), never too little.
    struct Waiting {
        double scaledDue = std::numeric_limits<double>::infinity();
        double realDue = std::numeric_limits<double>::infinity();
        bool fixedStep = false;
        bool everyFrame = false;

        void note(const WaitState& w);
        bool mayResume(bool fixedPhase) const;
    };
    void runStarts();
    // The components that have one per-frame step, in the order they were attached (null where
    // one left), and a bit per entry saying whether its component runs now (started, enabled,
    // active and alive). The world keeps the bits up to date as those change, and a pass looks for
    // the next bit set, so a frame touches only the components that run.
    struct StepList {
        std::vector<Component*> entries;
        std::vector<std::uint64_t> runs;
        std::size_t dropped = 0;  // entries emptied since the list was last packed

        void add(Component* c) {
            if (entries.size() % 64 == 0) runs.push_back(0);
            entries.push_back(c);
        }
        void setRuns(std::size_t i, bool on) {
            const std::uint64_t bit = std::uint64_t{1} << (i % 64);
            runs[i / 64] = on ? runs[i / 64] | bit : runs[i / 64] & ~bit;
        }
        bool runsAt(std::size_t i) const { return (runs[i / 64] >> (i % 64)) & 1; }
    };
    // One pass of step `list`, calling `step` of each component that runs; both are known where
    // the frame is put together, so the call is an ordinary virtual one.
    template <int list, void (Component::*step)()>
    void runStep();
    void refreshRuns(Component& c);
    void dropFromStep(int list, Component& c);
    void processDestroys();
    // `dyingParent`: the object being destroyed that `go` is destroyed with, as its child.
    void destroyNow(GameObject& go, const Transform* dyingParent = nullptr);
    void destroyComponentNow(Component& c);
    void unloadScene();
    // Packs the lists of the world once enough of them is empty (or always, at a scene load).
    void compactComponents(bool always = false);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    // Components waiting for Start, and those that have each per-frame step.
    std::vector<Component*> starting_;
    std::array<StepList, Component::kStepCount> steps_;
    std::size_t droppedComponents_ = 0;
    std::size_t droppedObjects_ = 0;
    // Destroyed objects stay allocated until the end of the frame, so the step lists above can
    // drop them lazily and a step that destroys its own component is safe.
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<Component*> pendingWake_;
    // The components a finished build wakes, one list per build finished while another's wake
    // goes on; the lists keep their storage, so making an object does not allocate them again.
    std::deque<std::vector<Ref<Component>>> wakeLists_;
    std::size_t wakeListsInUse_ = 0;
    std::vector<Running> running_;
    Waiting waiting_;
    bool coroutinesDropped_ = false;  // a stopped sequence left an empty entry in running_
    std::deque<std::vector<Transform*>> childrenCopies_;
    std::size_t childrenCopiesInUse_ = 0;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Object>> destroying_;  // the queue being worked through
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    // For each frame hook, the systems that have it, in the order they were added.
    std::array<std::vector<WorldSystem*>, WorldSystem::kHookCount> hooked_;
    // Calls `call` on each system that has `hook`; one found without it leaves the hook's list.
    template <int hook, class Call>
    void runHook(Call&& call);
    struct FoundSystem {
        const void* type;
        void* system;
    };
    mutable std::vector<FoundSystem> foundSystems_;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::function<void()> renderHook_;
    double fixedAccumulator_ = 0;
    std::uint64_t nextCoroutineId_ = 1;
    std::uint64_t churn_ = 0;
    Coroutine::Handle resuming_{};
    int buildDepth_ = 0;
    bool quitRequested_ = false;
    bool drawsPictures_ = true;
    World* previous_ = nullptr;
};

}  // namespace engine
