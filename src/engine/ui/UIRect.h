#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // screen pixels, origin bottom-left
    bool contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Rect intersect(const Rect& o) const;
};

// Places an interface element within its parent element (or the screen). Anchors are
// fractions of the parent; offsets and sizes are in reference pixels, scaled by the canvas.
class UIRect final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    Rect screenRect() const;

    // A shown element tells the event system, which then looks only where the interface is.
    void OnEnable() override;
    void OnDisable() override;

    // Convenience: a fixed-size element anchored at one point of its parent.
    void place(const Vector2& anchor, const Vector2& position, const Vector2& size);
    // Convenience: an element stretched over its parent with inset margins.
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
};

// Scale from reference pixels to screen pixels. The interface is laid out on a 1280×720
// reference and scaled by the smaller ratio, so it fits landscape and tall phone windows alike.
struct Canvas {
    static inline Vector2 referenceSize{1280, 720};
    static float scaleFactor();
};

}  // namespace engine
