#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"

namespace engine {

// Routes the primary pointer to interface buttons and scroll views, before the frame's
// Update. Installed into the world on first use.
class EventSystem : public WorldSystem {
public:
    enum class ClickResult { Pressed, Hidden, Disabled, NotFound };

    static EventSystem& get();
    static EventSystem& of(World& world);

    void beforeUpdate() override;

    // Presses the button bound to the operation `name`, or else the button on the object
    // named `name`, as a finger would; a hidden or disabled button is not pressed.
    ClickResult click(std::string_view name);
    // Presses the topmost button of that role that is shown, usable and not covered by another
    // element; NotFound when there is none.
    ClickResult pressRole(Button::Role role);
    // The button a press at `p` would hit: the topmost element there, if it is a usable button.
    Button* buttonAt(const Vector2& p) const;
    // The same, against a draw order taken this frame (for many questions in one frame).
    static Button* buttonAt(const Vector2& p, const std::vector<GameObject*>& order);
    // The topmost element a press at `p` would meet (an active button, or an image that takes
    // presses), against a draw order taken this frame; null where nothing takes it.
    static GameObject* topmostAt(const Vector2& p, const std::vector<GameObject*>& order);
    // Active interface elements (objects with a UIRect), back to front.
    void drawOrder(std::vector<GameObject*>& out) const;
    // The root objects that hold shown interface elements, in scene order: the interface lives
    // in these hierarchies, and the rest of the scene need not be looked through for it.
    void interfaceRoots(std::vector<GameObject*>& out) const;
    // An opaque plain fill covers the whole screen (a loading screen): nothing behind it shows.
    bool screenCovered() const;
    // Bumped whenever an element is shown or hidden.
    std::uint64_t shownVersion() const { return shownVersion_; }
    void enlist(UIRect& element);
    void delist(UIRect& element);
    // The clip rect an element is drawn within (the screen, or its scroll views).
    static Rect clipRect(const GameObject& element);

    // Sees every click (the headless event stream records them).
    void setClickListener(std::function<void(const Button&, ClickResult)> listener) {
        clickListener_ = std::move(listener);
    }

private:
    void collect(GameObject& go, std::vector<GameObject*>& out) const;
    void report(const Button& b, ClickResult r) const;

    std::vector<Ref<UIRect>> shown_;
    mutable std::vector<GameObject*> roots_;  // kept to reuse its memory
    mutable std::vector<GameObject*> order_;  // the draw order of the last look, kept likewise
    std::uint64_t shownVersion_ = 0;
    Ref<Button> pressed_;
    Ref<ScrollView> dragging_;
    Vector2 lastPointer_{0, 0};
    std::function<void(const Button&, ClickResult)> clickListener_;
};

}  // namespace engine
