#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// A view of the scene. The renderer draws through the main camera (the first enabled one).
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    // Per-layer cull distance; 0 means the far clip plane.
    std::array<float, 32> layerCullDistances{};
    Color backgroundColor{0.45f, 0.7f, 0.95f, 1};

    static Camera* main();

    // World to clip space for a screen of `aspect` (width / height): what the renderer draws
    // through. The game looks down +z; the clip space is OpenGL's, so the view mirrors z.
    Matrix4 viewProjection(float aspect) const;
    // Where a world point lands on the current screen: x and y in pixels (origin bottom-left,
    // as the interface's rects), z its distance in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& world) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
