/*
 * Hit-testing and clicking rest on one back-to-front list of active elements, rebuilt from the
 * scene roots each time a question is asked. Elements enlist and delist themselves in `shown_`,
 * `interfaceRoots` reduces these to their roots, and `drawOrder` walks those hierarchies. Walking
 * the list from its end then finds what lies in front. `beforeUpdate` carries a press across
 * frames in `pressed_` and `dragging_`, while `click` and `pressRole` press a button at once, with
 * no pointer position.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace engine {

EventSystem& EventSystem::get() { return of(World::current()); }

EventSystem& EventSystem::of(World& world) {
    if (auto* existing = world.system<EventSystem>()) return *existing;
    auto owned = std::make_unique<EventSystem>();
    EventSystem* raw = owned.get();
    world.addSystem(std::move(owned));
    return *raw;
}

// An inactive or dying object cuts off its whole subtree. An object without a UIRect is left out
// itself, but its children are still visited.
void EventSystem::collect(GameObject& go, std::vector<GameObject*>& out) const {
    if (!go.activeInHierarchy() || go.isPendingDestroy()) return;
    // Each object goes in before its children, so children count as in front of it. Everything in
    // the list therefore has a UIRect, and the callers use that component without a null check.
    if (go.GetComponent<UIRect>()) out.push_back(&go);
    for (Transform* child : go.transform().children()) collect(child->gameObject(), out);
}

void EventSystem::enlist(UIRect& element) {
    shown_.emplace_back(&element);
    ++shownVersion_;
    // A look at the interface finds at most the shown elements and their roots: its lists grow
    // with them here, while screens are built and opened, not at the first press of a run.
    roots_.reserve(shown_.capacity());
    order_.reserve(shown_.capacity());
}

// The last entry fills the gap, so removal shifts nothing but `shown_` keeps no meaningful order.
// An element that isn't listed leaves the version unchanged.
void EventSystem::delist(UIRect& element) {
    const auto it = std::find(shown_.begin(), shown_.end(), &element);
    if (it == shown_.end()) return;
    *it = shown_.back();
    shown_.pop_back();
    ++shownVersion_;
}

void EventSystem::interfaceRoots(std::vector<GameObject*>& out) const {
    out.clear();
    for (const Ref<UIRect>& ref : shown_) {
        const UIRect* element = ref.get();
        if (!element) continue;
        GameObject* root = &element->transform().root()->gameObject();
        if (std::find(out.begin(), out.end(), root) == out.end()) out.push_back(root);
    }
    // `shown_` is in no useful order after removals; sorting restores the scene's order, on which
    // back-to-front depends between roots.
    std::sort(out.begin(), out.end(), [](const GameObject* a, const GameObject* b) { return a->sceneOrder() < b->sceneOrder(); });
}

// `out` must not be `roots_` itself: clearing it would discard the roots just found.
void EventSystem::drawOrder(std::vector<GameObject*>& out) const {
    interfaceRoots(roots_);
    out.clear();
    for (GameObject* root : roots_) collect(*root, out);
}

bool EventSystem::screenCovered() const {
    drawOrder(order_);
    const Rect screen{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    for (const GameObject* go : order_) {
        const auto* image = go->GetComponent<Image>();
        if (!image || !image->isActiveAndEnabled() || image->sprite || image->color.a < 1 || image->cornerRadius > 0 ||
            image->fillAmount < 1)
            continue;
        const Rect r = go->GetComponent<UIRect>()->screenRect().intersect(clipRect(*go));
        // A single element has to reach all four edges; two panels that each fill half the screen
        // don't add up to a cover.
        if (r.x <= screen.x && r.y <= screen.y && r.x + r.width >= screen.width && r.y + r.height >= screen.height)
            return true;
    }
    return false;
}

// The walk starts at the parent, so a scroll view isn't clipped by its own rectangle. Nested views
// narrow the result: an outer one spanning y 100 to 700 and an inner one spanning 500 to 900 leave
// 500 to 700.
Rect EventSystem::clipRect(const GameObject& element) {
    Rect clip{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    for (const Transform* p = element.transform().parent(); p; p = p->parent()) {
        const GameObject& g = p->gameObject();
        if (g.GetComponent<ScrollView>())
            if (const auto* r = g.GetComponent<UIRect>()) clip = clip.intersect(r->screenRect());
    }
    return clip;
}

Button* EventSystem::buttonAt(const Vector2& p) const {
    drawOrder(order_);
    return buttonAt(p, order_);
}

// Elements that take no presses, such as an image with `raycastTarget` off, are looked through to
// whatever lies behind them.
GameObject* EventSystem::topmostAt(const Vector2& p, const std::vector<GameObject*>& order) {
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* go = *it;
        const auto* rect = go->GetComponent<UIRect>();
        if (!rect->screenRect().contains(p) || !clipRect(*go).contains(p)) continue;
        const auto* button = go->GetComponent<Button>();
        const auto* image = go->GetComponent<Image>();
        if ((button && button->isActiveAndEnabled()) || (image && image->raycastTarget && image->isActiveAndEnabled())) return go;
    }
    return nullptr;
}

Button* EventSystem::buttonAt(const Vector2& p, const std::vector<GameObject*>& order) {
    GameObject* top = topmostAt(p, order);
    auto* button = top ? top->GetComponent<Button>() : nullptr;
    // A button that isn't interactable still ends the search, so the press is swallowed and
    // doesn't reach a button behind it.
    return button && button->isActiveAndEnabled() && button->interactable ? button : nullptr;
}

void EventSystem::report(const Button& b, ClickResult r) const {
    if (clickListener_) clickListener_(b, r);
}

void EventSystem::beforeUpdate() {
    const Vector2 p = Input::mousePosition();
    if (Input::GetMouseButtonDown()) {
        pressed_ = buttonAt(p);
        if (pressed_) pressed_->press();
        dragging_ = nullptr;
        drawOrder(order_);
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
            if (auto* sv = (*it)->GetComponent<ScrollView>(); sv && (*it)->GetComponent<UIRect>()->screenRect().contains(p)) {
                dragging_ = sv;
                break;
            }
        }
        lastPointer_ = p;
    } else if (Input::GetMouseButton() && dragging_) {
        const float k = Canvas::scaleFactor();
        // The pointer moves in pixels while offsets are in canvas units: 30 pixels at a scale
        // factor of 2 scroll by 15. A factor of zero counts as 1 to avoid dividing by it.
        const Vector2 d = (p - lastPointer_) / (k > 0 ? k : 1);
        ScrollView& sv = *dragging_;
        if (sv.horizontal) sv.scrollOffset.x += d.x;
        if (sv.vertical) sv.scrollOffset.y += d.y;
        // Content larger than the view scrolls until its far edge shows, and no further.
        const Rect view = sv.gameObject().GetComponent<UIRect>()->screenRect();
        const float kk = k > 0 ? k : 1;
        // Horizontal offsets run from a negative limit up to 0, vertical ones from 0 up to a
        // positive limit. With content 1000 high and a view of 1200 pixels at factor 2, the view
        // is 600 units and y stays within 0 to 400. A content size of zero leaves that axis
        // unclamped.
        if (sv.contentSize.x > 0)
            sv.scrollOffset.x = math::Clamp(sv.scrollOffset.x, -std::max(0.0f, sv.contentSize.x - view.width / kk), 0);
        if (sv.contentSize.y > 0)
            sv.scrollOffset.y = math::Clamp(sv.scrollOffset.y, 0, std::max(0.0f, sv.contentSize.y - view.height / kk));
        lastPointer_ = p;
    }
    if (Input::GetMouseButtonUp()) {
        Button* b = pressed_.get();
        // Cleared before `release` and `click` run, so the press is already over for whatever they
        // call.
        pressed_ = nullptr;
        dragging_ = nullptr;
        if (b) {
            b->release();
            // The hit test is repeated at the release point: pressing one button and letting go
            // over another clicks neither.
            if (buttonAt(p) == b) {
                report(*b, ClickResult::Pressed);
                b->click();
            }
        }
    }
}

namespace {

// An element counts as within itself.
bool isWithin(const GameObject& element, const GameObject& root) {
    for (const Transform* t = &element.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

}  // namespace

EventSystem::ClickResult EventSystem::pressRole(Button::Role role) {
    std::vector<GameObject*> order;
    drawOrder(order);
    // The test runs before the decrement, so the unsigned index goes from size - 1 down to 0 and
    // an empty list is never entered.
    for (std::size_t i = order.size(); i-- > 0;) {
        GameObject& go = *order[i];
        auto* button = go.GetComponent<Button>();
        if (!button || !button->hasRole(role) || !button->isActiveAndEnabled() || !button->interactable) continue;
        // A button scrolled wholly out of its view has no visible area left and is passed over.
        // The cover test below uses the middle of the visible part: a button spanning x 0 to 100,
        // cut off at 60, is tested at 30.
        const Rect shown = go.GetComponent<UIRect>()->screenRect().intersect(clipRect(go));
        if (shown.width <= 0 || shown.height <= 0) continue;
        // Covered when something that takes taps lies over its middle, its own icons and labels aside.
        const Vector2 middle = shown.center();
        bool covered = false;
        for (std::size_t j = i + 1; j < order.size() && !covered; ++j) {
            const GameObject& above = *order[j];
            if (isWithin(above, go) || !above.GetComponent<UIRect>()->screenRect().contains(middle) ||
                !clipRect(above).contains(middle))
                continue;
            const auto* b = above.GetComponent<Button>();
            const auto* image = above.GetComponent<Image>();
            covered = (b && b->isActiveAndEnabled()) || (image && image->raycastTarget && image->isActiveAndEnabled());
        }
        if (covered) continue;
        report(*button, ClickResult::Pressed);
        button->click();
        return ClickResult::Pressed;
    }
    return ClickResult::NotFound;
}

// Operation matches are settled before names are tried, so a disabled or hidden operation match
// ends the search even if a usable button has that name. Within a list the first usable button
// wins; failing that, disabled is reported ahead of hidden.
EventSystem::ClickResult EventSystem::click(std::string_view name) {
    Button* hidden = nullptr;
    Button* disabled = nullptr;
    auto consider = [&](Button* b) -> bool {
        if (!b->isActiveAndEnabled()) {
            if (!hidden) hidden = b;
            return false;
        }
        if (!b->interactable) {
            if (!disabled) disabled = b;
            return false;
        }
        report(*b, ClickResult::Pressed);
        b->click();
        return true;
    };
    // Candidates are gathered first, so no click handler runs while the world's objects are being
    // iterated.
    std::vector<Ref<Button>> byOperation, byName;
    for (const auto& o : World::current().objects()) {
        if (!o || o->isPendingDestroy()) continue;
        if (auto* b = o->GetComponent<Button>()) {
            if (b->operation == name) byOperation.emplace_back(b);
            else if (o->name == name) byName.emplace_back(b);
        }
    }
    for (auto* list : {&byOperation, &byName}) {
        for (auto& ref : *list)
            if (Button* b = ref.get(); b && consider(b)) return ClickResult::Pressed;
        if (disabled) {
            report(*disabled, ClickResult::Disabled);
            return ClickResult::Disabled;
        }
        if (hidden) {
            report(*hidden, ClickResult::Hidden);
            return ClickResult::Hidden;
        }
    }
    return ClickResult::NotFound;
}

}  // namespace engine
