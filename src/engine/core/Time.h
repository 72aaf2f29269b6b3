#pragma once
#include <cstdint>

namespace engine {

// The frame clock. The world sets these each frame; the game reads them and sets timeScale.
struct Time {
    static inline float deltaTime = 0;          // engine (scaled) time of this frame
    static inline float unscaledDeltaTime = 0;  // real time of this frame
    static inline double time = 0;              // engine time since start
    static inline double unscaledTime = 0;      // real time since start
    static inline float timeScale = 1;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are clamped to this
    static inline std::uint64_t frameCount = 0;
    static inline std::uint64_t fixedStepCount = 0;
    static inline int targetFrameRate = -1;

    static void reset() {
        deltaTime = unscaledDeltaTime = 0;
        time = unscaledTime = 0;
        timeScale = 1;
        frameCount = fixedStepCount = 0;
        targetFrameRate = -1;
    }
};

}  // namespace engine
