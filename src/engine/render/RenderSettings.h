#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

// Scene-wide look: linear fog, ambient light, one directional light and the sky gradient.
struct RenderSettings {
    static inline bool fog = false;
    static inline Color fogColor{0.62f, 0.78f, 0.92f, 1};
    static inline float fogStartDistance = 40;
    static inline float fogEndDistance = 160;
    static inline Color ambientLight{0.45f, 0.45f, 0.5f, 1};
    static inline Vector3 lightDirection{-0.4f, -1.0f, 0.5f};  // the way the light travels
    static inline Color lightColor{1, 0.97f, 0.9f, 1};
    static inline Color skyTop{0.30f, 0.55f, 0.90f, 1};
    static inline Color skyHorizon{0.75f, 0.87f, 0.97f, 1};
    // The sky's look; its "_Rotation" (degrees) turns the clouds about the upright axis.
    static inline std::shared_ptr<Material> skybox;
};

}  // namespace engine
