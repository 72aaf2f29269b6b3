#pragma once
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

namespace detail {

// The world versions of all transforms side by side: caches of placed shapes check every one of
// theirs each physics step, and reading them here touches a few cache lines instead of every
// transform. Versions come from one counter, so no two placements ever share one.
struct TransformVersions {
    std::vector<std::uint64_t> versions;
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t last = 0;
    // The watch tags of watched transforms whose world placement moved, oldest first, so a watcher
    // looks at what moved instead of at everything it watches. When full, the log is emptied and
    // `dropped` counts what went: a watcher that had not read all of it looks at everything.
    static constexpr std::size_t kMovesRoom = 1024;
    std::array<std::uint32_t, kMovesRoom> moves{};
    std::size_t moveCount = 0;
    std::uint64_t dropped = 0;  // how many moves were logged before moves[0]
    // Those reading the log. A sole reader empties it once read.
    int readers = 0;
    void logMove(std::uint32_t tag) {
        if (moveCount == kMovesRoom) {
            dropped += moveCount;
            moveCount = 0;
        }
        moves[moveCount++] = tag;
    }
};
inline constinit TransformVersions transformVersions;

}  // namespace detail

enum class Space { Self, World };

// Position, rotation and scale of a scene object within its parent. World values are cached
// and recomputed lazily after a change anywhere above.
class Transform {
public:
    explicit Transform(GameObject& owner);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void setEulerAngles(const Vector3& deg) { setRotation(math::Euler(deg)); }
    Vector3 lossyScale() const;

    const Vector3& localPosition() const { return localPosition_; }
    // Setting what a transform already holds (to the bit) changes nothing, and leaves the cached
    // world values and their version as they are.
    void setLocalPosition(const Vector3& p) {
        if (sameBits(p, localPosition_)) return;
        localPosition_ = p;
        markDirty();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    // Inline: a spinning coin sets its rotation every frame, and a rotation handed through memory
    // to another function waits on the store it was just written with.
    void setLocalRotation(const Quaternion& q) {
        const float len2 = glm::dot(q, q);
        const Quaternion unit = std::fabs(len2 - 1.0f) < 1e-5f ? q : glm::normalize(q);
        if (sameBits(unit, localRotation_)) return;
        localRotation_ = unit;
        turnedAt_ = ++detail::transformVersions.last;
        markDirty();
    }
    Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void setLocalEulerAngles(const Vector3& deg) { setLocalRotation(math::Euler(deg)); }
    const Vector3& localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s);

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    // Moves by `delta`, along the object's own axes (Self) or the world's.
    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDeg, Space space = Space::Self);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

    Vector3 TransformPoint(const Vector3& local) const { return Vector3(localToWorld() * Vector4(local, 1)); }
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_[static_cast<std::size_t>(i)]; }
    using ChildList = std::vector<Transform*, BlockAllocator<Transform*>>;
    const ChildList& children() const { return children_; }
    // Direct child by name; "a/b" walks a path. Inactive children are found too.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    Transform* root();

    const Matrix4& localToWorld() const;
    // Bumped whenever this object's world placement changes; lets caches of placed shapes stay valid.
    std::uint64_t worldVersion() const {
        // A version handed out moves at the next change above too.
        for (const Transform* t = this; t && t->treeMarked_; t = t->parent_) t->treeMarked_ = false;
        return detail::transformVersions.versions[versionSlot_];
    }
    // Moves whenever this object's world rotation or scale may have changed, or the parents above
    // it did (not when it or they only moved): what was made for its rotation and scale still fits.
    std::uint64_t turnVersion() const {
        std::uint64_t version = turnedAt_;
        for (const Transform* t = parent_; t; t = t->parent_) version = t->turnedAt_ > version ? t->turnedAt_ : version;
        return version;
    }
    // Where the version stands in the shared table, for caches that check many of them.
    std::uint32_t versionSlot() const { return versionSlot_; }
    // A watcher's tag for this transform, 0 for none: every change of a tagged transform's world
    // placement is logged with its tag (detail::transformVersions.moves).
    std::uint32_t watchTag() const { return watchTag_; }
    void setWatchTag(std::uint32_t tag) { watchTag_ = tag; }

private:
    template <class T>
    static bool sameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    // A marked node's descendants are marked too, and none of them has been read since (a read
    // unmarks the node and its ancestors), so there is nothing more to mark.
    void markDirty() {
        if (!treeMarked_) markTreeDirty();
    }
    void markTreeDirty();
    void updateWorld() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    ChildList children_;
    // What a change writes and checks comes first, together; the cached world values after.
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    // When its own rotation, scale or parent last changed, from the versions' counter.
    std::uint64_t turnedAt_ = 0;
    mutable bool dirty_ = false;  // the cached world values are out of date
    // Dirty, with its tree's versions bumped, and no placement in it read since.
    mutable bool treeMarked_ = false;
    std::uint32_t versionSlot_;
    std::uint32_t watchTag_ = 0;
    mutable Matrix4 world_{1.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 worldScale_{1, 1, 1};
};

}  // namespace engine
