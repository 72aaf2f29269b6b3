#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/GameObject.h"

namespace engine {

Transform::Transform(GameObject& owner) : owner_(&owner) {
    auto& table = detail::transformVersions;
    if (table.freeSlots.empty()) {
        versionSlot_ = static_cast<std::uint32_t>(table.versions.size());
        table.versions.push_back(0);
    } else {
        versionSlot_ = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    table.versions[versionSlot_] = ++table.last;
}

Transform::~Transform() {
    detail::transformVersions.freeSlots.push_back(versionSlot_);
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (Transform* child : children_) {
        child->parent_ = nullptr;
        child->turnedAt_ = ++detail::transformVersions.last;
    }
}

void Transform::markTreeDirty() {
    detail::transformVersions.versions[versionSlot_] = ++detail::transformVersions.last;
    if (watchTag_ != 0) detail::transformVersions.logMove(watchTag_);
    dirty_ = true;
    treeMarked_ = true;
    for (Transform* child : children_) child->markDirty();
}

namespace {

// translate(p) * mat4_cast(q) * scale(s), without the two 4x4 products and to their bit for finite
// values, zeros' signs included (the trace prints them). In those products each entry is one term
// that may be other than zero plus terms with an exact zero as a factor, and such a sum is that
// term, or, where it is zero too, a zero that is negative only if every term is. Adding the zero
// terms, each worked out as a signed zero, keeps that. A negative scale changes which zeros those
// terms are from entry to entry: such a matrix is multiplied out.
Matrix4 localMatrix(const Vector3& p, const Quaternion& q, const Vector3& s) {
    if (std::signbit(s.x) || std::signbit(s.y) || std::signbit(s.z))
        return glm::translate(Matrix4(1.0f), p) * glm::mat4_cast(q) * glm::scale(Matrix4(1.0f), s);
    const Vector3 t = p + 0.0f;  // the translation's sum makes a negative zero positive
    // Unturned (most of what moves): the products' zeros are all positive.
    const auto positiveZero = [](float v) { return v == 0 && !std::signbit(v); };
    if (q.w == 1 && positiveZero(q.x) && positiveZero(q.y) && positiveZero(q.z))
        return {Vector4(s.x, 0, 0, 0), Vector4(0, s.y, 0, 0), Vector4(0, 0, s.z, 0), Vector4(t, 1)};
    const glm::mat3 r = glm::mat3_cast(q);
    const Vector3 tZero = 0.0f * t;
    // translate(p) * rotation: column i of the rotation, plus zeros of its entries and of the
    // translation.
    glm::mat3 m;
    for (int i = 0; i < 3; ++i) m[i] = r[i] + (Vector3((0.0f * r[i][0] + 0.0f * r[i][1]) + 0.0f * r[i][2]) + tZero);
    // Times the scale: column j times s[j], plus zeros of the entries of its row and of the
    // translation (a scale's zero is positive).
    const Vector3 rowZero = ((0.0f * m[0] + 0.0f * m[1]) + 0.0f * m[2]) + tZero;
    return {Vector4(m[0] * s.x + rowZero, 0.0f), Vector4(m[1] * s.y + rowZero, 0.0f),
            Vector4(m[2] * s.z + rowZero, 0.0f), Vector4(t, 1.0f)};
}

}  // namespace

void Transform::updateWorld() const {
    if (!dirty_) return;
    const Matrix4 local = localMatrix(localPosition_, localRotation_, localScale_);
    if (parent_) {
        world_ = parent_->localToWorld() * local;
        worldRotation_ = parent_->rotation() * localRotation_;
        worldScale_ = parent_->lossyScale() * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
    treeMarked_ = false;
}

const Matrix4& Transform::localToWorld() const {
    updateWorld();
    return world_;
}

// A root stands where it is put, turned and sized as it is set (in its matrix the translation's
// sum makes a negative zero positive, and so does this). A child's placement is worked out from
// its parent's as its matrix would be, without making the matrix.
Vector3 Transform::position() const {
    treeMarked_ = false;
    if (!parent_) return localPosition_ + 0.0f;
    if (!dirty_) return Vector3(world_[3]);
    const Matrix4& p = parent_->localToWorld();
    const Vector3 t = localPosition_ + 0.0f;
    return Vector3(((p[0] * t.x + p[1] * t.y) + p[2] * t.z) + p[3]);
}

void Transform::setPosition(const Vector3& p) {
    if (parent_) {
        setLocalPosition(parent_->InverseTransformPoint(p));
    } else {
        setLocalPosition(p);
    }
}

Quaternion Transform::rotation() const {
    treeMarked_ = false;
    if (!parent_) return localRotation_;
    return dirty_ ? parent_->rotation() * localRotation_ : worldRotation_;
}

void Transform::setRotation(const Quaternion& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    treeMarked_ = false;
    if (!parent_) return localScale_;
    return dirty_ ? parent_->lossyScale() * localScale_ : worldScale_;
}

void Transform::setLocalScale(const Vector3& s) {
    if (sameBits(s, localScale_)) return;
    localScale_ = s;
    turnedAt_ = ++detail::transformVersions.last;
    markDirty();
}

void Transform::Translate(const Vector3& delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDeg, Space space) {
    const Quaternion r = math::Euler(eulerDeg);
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * r);
    } else {
        setRotation(r * rotation());
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    setRotation(math::LookRotation(dir, worldUp));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Matrix4& m = localToWorld();
    // Unturned and unscaled (the runner, most of what moves): the inverse is the identity with the
    // translation negated, with the zeros glm's inverse gives it, to the bit.
    static constexpr float kUnturned[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    if (std::memcmp(&m, kUnturned, sizeof kUnturned) == 0 && m[3].w == 1) {
        const Vector4& t = m[3];
        const Matrix4 inverse(Vector4(1, -0.0f, 0, -0.0f), Vector4(-0.0f, 1, -0.0f, 0), Vector4(0, -0.0f, 1, -0.0f),
                              Vector4(t.x != 0 ? -t.x : -0.0f, t.y != 0 ? -t.y : 0.0f, t.z != 0 ? -t.z : -0.0f, 1));
        return Vector3(inverse * Vector4(world, 1));
    }
    return Vector3(glm::inverse(m) * Vector4(world, 1));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // a parent may not become its own descendant
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    turnedAt_ = ++detail::transformVersions.last;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        markDirty();
        setPosition(worldPos);
        setRotation(worldRot);
    } else {
        markDirty();
    }
    owner_->onParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_->name == head) {
            if (slash == std::string_view::npos) return child;
            if (Transform* found = child->Find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace engine
