#pragma once

namespace engine {

// The window or phone screen in pixels; the backend keeps it current.
struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline bool neverSleep = false;
};

}  // namespace engine
