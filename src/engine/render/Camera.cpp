/*
 * Keeps a process-wide list of enabled cameras and turns a camera's transform and lens fields into
 * the matrix that maps world points to clip space. OnEnable() and OnDisable() maintain the list
 * main() searches, and WorldToScreenPoint() projects through the same viewProjection().
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
std::vector<Ref<Camera>>& cameras() {
    static std::vector<Ref<Camera>> list;
    return list;
}
}  // namespace

// Cameras are tried in the order they were enabled, so one switched off and on again goes to the
// back.
Camera* Camera::main() {
    auto& list = cameras();
    // Empty refs go first because the loop below dereferences each one.
    std::erase_if(list, [](const Ref<Camera>& c) { return !c; });
    for (auto& c : list)
        if (c->isActiveAndEnabled()) return c.get();
    return nullptr;
}

Matrix4 Camera::viewProjection(float aspect) const {
    const Transform& t = transform();
    const Matrix4 cameraToWorld = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // A point 5 units ahead has camera z = +5; the mirror makes it -5, in front for glm's
    // projections.
    const Matrix4 view = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
    const float nearClip = std::max(nearClipPlane, 1e-3f);
    // With near 0.3 and far 0.1, far becomes 0.6, so the depth range is never empty.
    const float farClip = std::max(farClipPlane, nearClip * 2);
    if (orthographic) {
        const float h = std::max(orthographicSize, 1e-4f);
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearClip, farClip) * view;
    }
    const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
    return glm::perspective(fov, aspect, nearClip, farClip) * view;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const float width = static_cast<float>(std::max(Screen::width, 1));
    const float height = static_cast<float>(std::max(Screen::height, 1));
    const Vector4 clip = viewProjection(width / height) * Vector4(world, 1);
    const float depth = transform().InverseTransformPoint(world).z;
    // A point behind the camera lands mirrored; its negative z says so.
    const float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    return {(clip.x / w * 0.5f + 0.5f) * width, (clip.y / w * 0.5f + 0.5f) * height, depth};
}

void Camera::OnEnable() { cameras().push_back(this); }

void Camera::OnDisable() {
    auto& list = cameras();
    std::erase_if(list, [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

}  // namespace engine
