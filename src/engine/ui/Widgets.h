#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Sprite;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A line (or lines) of text drawn inside the object's UIRect.
class Text final : public Component {
public:
    std::string text;
    float fontSize = 32;  // reference pixels
    Color color{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    // An outline keeps text readable over the moving 3D scene.
    bool outline = true;
    Color outlineColor{0, 0, 0, 0.75f};
};

// A filled rectangle, or a picture tinted by the colour.
class Image final : public Component {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color{1, 1, 1, 1};
    float cornerRadius = 0;  // reference pixels; rounded panels and buttons
    // Part of the image shown from the left, for fill bars.
    float fillAmount = 1;
    bool raycastTarget = true;
};

// Calls its action when the pointer is pressed and released over it. `operation` names the
// public game operation it is bound to, so scripts and traces can press it by name.
class Button final : public Component {
public:
    // What a key or a gamepad presses besides the pointer: the screen's main button (Return, A)
    // or the one that closes its panel (Escape, B). A button may be both.
    enum class Role { Main, Back };

    std::string operation;
    bool mainButton = false;
    bool backButton = false;
    bool hasRole(Role role) const { return role == Role::Main ? mainButton : backButton; }
    std::function<void()> onClick;
    bool interactable = true;
    Color pressedTint{0.75f, 0.75f, 0.75f, 1};

    void Awake() override;
    bool isPressed() const { return pressed_; }
    void press() { pressed_ = true; }
    void release() { pressed_ = false; }
    void click() {
        if (onClick) onClick();
    }

private:
    bool pressed_ = false;
};

// A horizontal bar whose fill shows value within [minValue, maxValue].
class Slider final : public Component {
public:
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool interactable = true;
    Color backgroundColor{0, 0, 0, 0.45f};
    Color fillColor{0.3f, 0.85f, 0.35f, 1};

    float normalized() const {
        return maxValue > minValue ? math::Clamp((value - minValue) / (maxValue - minValue), 0, 1) : 0;
    }
};

// Clips its children to its own rect; dragging inside it scrolls the content child.
class ScrollView final : public Component {
public:
    bool horizontal = false;
    bool vertical = true;
    Vector2 scrollOffset{0, 0};  // reference pixels the content is moved by
    Vector2 contentSize{0, 0};   // reference pixels; 0: no limit
};

}  // namespace engine
