#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

namespace detail {
// One address for each type: an object's components say what they are exactly, so
// looking for a type no other derives from is one comparison instead of a dynamic cast.
template <class T>
inline constexpr char typeKey = 0;
}  // namespace detail

// Behaviour attached to a scene object. Override the steps you need.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return *transform_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const {
        return enabled_ && !destroyed_ && *activeInHierarchy_;
    }
    bool isDestroyed() const { return destroyed_; }
    // A component whose per-frame steps only shape what is drawn (a figure's limbs and hands):
    // a world whose frames are never drawn leaves those steps out.
    void setPictureOnly(bool on);
    bool pictureOnly() const { return pictureOnly_; }
    // A component whose steps have nothing to do until something else changes may rest: a world
    // that is never drawn leaves it out of its per-frame steps, in its place, until it is woken
    // (setResting(false), or World::wakeResting by whatever it waits for). A drawn world runs it.
    void setResting(bool on);
    bool resting() const { return resting_; }
    // Where the component stands among the world's components, which keep the order they were
    // added in.
    std::size_t sceneOrder() const { return worldIndex_; }
    // False for a contact callback the component's type leaves as the empty default, and once
    // its "staying" reaction has turned out to be the empty default.
    bool handlesEnter(bool trigger) const { return hooks_ & (trigger ? kTriggerEnterHook : kCollisionEnterHook); }
    bool handlesStay(bool trigger) const { return hooks_ & (trigger ? kTriggerStayHook : kCollisionStayHook); }
    bool handlesExit(bool trigger) const { return hooks_ & (trigger ? kTriggerExitHook : kCollisionExitHook); }

    template <class T>
    T* GetComponent() const;

    // Starts a timed sequence owned by this component; it has already run to its first wait.
    CoroutineId StartCoroutine(Coroutine&& sequence);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();
    bool isRunning(CoroutineId id) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base steps mark themselves unused, so the world stops calling a step a component
    // does not have.
    virtual void Update() { hooks_ &= static_cast<std::uint16_t>(~kUpdateHook); }
    virtual void LateUpdate() { hooks_ &= static_cast<std::uint16_t>(~kLateUpdateHook); }
    virtual void FixedUpdate() { hooks_ &= static_cast<std::uint16_t>(~kFixedUpdateHook); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // A type's contact callbacks are known when it is made (GameObject::AddComponent): those it
    // leaves as these empty defaults are never called.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) { hooks_ &= static_cast<std::uint16_t>(~kCollisionStayHook); }
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) { hooks_ &= static_cast<std::uint16_t>(~kTriggerStayHook); }
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool) {}

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;
    const void* exactType_ = nullptr;  // &detail::typeKey of the type it was made as
    // The owner's active-in-hierarchy flag, read here without the owner's definition: every
    // frame step asks it of every component.
    const bool* activeInHierarchy_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    bool pictureOnly_ = false;
    bool resting_ = false;
    std::size_t worldIndex_ = 0;
    // How many of its sequences neither ended nor were stopped: hiding or destroying a component
    // without any looks through no sequences.
    std::uint32_t sequences_ = 0;
    // The per-frame steps, by their place in the world's step lists and their hook bits.
    static constexpr int kFixedUpdateStep = 0, kUpdateStep = 1, kLateUpdateStep = 2, kStepCount = 3;
    static constexpr std::uint32_t kNotListed = ~0u;
    std::uint32_t stepPos_[kStepCount] = {kNotListed, kNotListed, kNotListed};
    static constexpr std::uint16_t kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;
    static constexpr std::uint16_t kTriggerEnterHook = 8, kTriggerStayHook = 16, kTriggerExitHook = 32;
    static constexpr std::uint16_t kCollisionEnterHook = 64, kCollisionStayHook = 128, kCollisionExitHook = 256;
    static constexpr std::uint16_t kContactHooks = kTriggerEnterHook | kTriggerStayHook | kTriggerExitHook |
                                                   kCollisionEnterHook | kCollisionStayHook | kCollisionExitHook;
    std::uint16_t hooks_ = kUpdateHook | kLateUpdateHook | kFixedUpdateHook | kContactHooks;
    // The contact callbacks T has of its own or from a base between it and Component.
    template <class T>
    static constexpr std::uint16_t contactHooksOf();
};

template <class T>
constexpr std::uint16_t Component::contactHooksOf() {
    using OnTrigger = void (Component::*)(Collider&);
    using OnCollision = void (Component::*)(const Collision&);
    // Naming a callback through T gives Component's own unless T or a base of it overrides it;
    // one that cannot be named from here counts as overridden.
    const bool inherited[] = {
        requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger>; },
        requires { requires std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger>; },
        requires { requires std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger>; },
        requires { requires std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision>; },
        requires { requires std::is_same_v<decltype(&T::OnCollisionStay), OnCollision>; },
        requires { requires std::is_same_v<decltype(&T::OnCollisionExit), OnCollision>; },
    };
    const std::uint16_t bits[] = {kTriggerEnterHook,   kTriggerStayHook,   kTriggerExitHook,
                                  kCollisionEnterHook, kCollisionStayHook, kCollisionExitHook};
    std::uint16_t hooks = 0;
    for (std::size_t i = 0; i < std::size(bits); ++i)
        if (!inherited[i]) hooks |= bits[i];
    return hooks;
}

}  // namespace engine
