#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;
struct Prefab;

// A scene object: name, tag, layer, active flag, transform and components.
class GameObject final : public Object {
public:
    // Made through World::createObject or GameObject::Create.
    GameObject(World& world, std::string name);
    ~GameObject() override;

    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // First active object with this name, searching the whole scene.
    static GameObject* Find(std::string_view name);
    // A fresh copy of the template at a position and rotation; a missing template makes nothing.
    static GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation);
    static GameObject* Instantiate(const Prefab& prefab);
    // Destroys at the end of the frame, or `delay` seconds of engine time later.
    static void Destroy(Object* target, float delay = 0);
    static void DestroyImmediate(Object* target);
    static void DontDestroyOnLoad(GameObject* target);

    std::string name;
    static constexpr std::string_view kUntagged = "Untagged";
    std::string tag{kUntagged};
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool isPendingDestroy() const { return pendingDestroy_; }
    // Where the object stands among the world's objects: lists of them are walked in this order.
    std::size_t sceneOrder() const { return worldIndex_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        raw->exactType_ = &detail::typeKey<T>;
        raw->hooks_ = static_cast<std::uint16_t>((raw->hooks_ & ~Component::kContactHooks) | Component::contactHooksOf<T>());
        attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = as<T>(c.get()); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform_.children())
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = as<T>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    using ComponentList = std::vector<std::unique_ptr<Component>, BlockAllocator<std::unique_ptr<Component>>>;
    const ComponentList& components() const { return components_; }
    // The world's churn when a component last came to this object or was destroyed on it: while
    // it is no later than a churn seen, the components stand as they stood then.
    std::uint64_t componentsChangedAt() const { return componentsChangedAt_; }

    // Child by name (direct children; "a/b" walks a path), or null.
    GameObject* FindChild(std::string_view path) const;

private:
    friend class World;
    friend class Transform;
    // `c` as a T, or null. A type nothing derives from is known by the type the component was made as.
    template <class T>
    static T* as(Component* c) {
        if constexpr (std::is_final_v<T>) {
            return c->exactType_ == &detail::typeKey<std::remove_cv_t<T>> ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    void attach(std::unique_ptr<Component> component);
    void onParentChanged();
    void refreshActive(bool parentActive);

    World* world_;
    Transform transform_;
    ComponentList components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool keepOnLoad_ = false;
    std::size_t worldIndex_ = 0;
    std::uint64_t componentsChangedAt_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
