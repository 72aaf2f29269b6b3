/*
 * Builds interface elements as game objects: a UIRect gives the place, an Image or Text the look.
 * The larger pieces are composed from at, over, paint and write, back layer first. No state is
 * kept between calls; each builder adds new objects under the given parent and hands back a
 * pointer for further changes.
 */
#include "scene/PanelParts.h"

#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"

namespace scene::panel {

using engine::GameObject;
using engine::UIRect;
using engine::Vector2;

GameObject* at(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<UIRect>()->place(anchor, offset, size);
    return go;
}

GameObject* over(const std::string& name, GameObject* parent, float inset) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<UIRect>()->stretch(inset, inset, inset, inset);
    return go;
}

engine::Image* paint(GameObject* go, engine::Color color, float radius, bool blocksTaps) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = radius;
    image->raycastTarget = blocksTaps;
    return image;
}

// The ink outline is only the starting value: a caller that wants another sets it on the returned
// text, as the pause title does.
engine::Text* write(GameObject* go, const std::string& text, float size, engine::Color color) {
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->bold = true;
    t->outlineColor = kInkOutline;
    return t;
}

GameObject* card(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size,
                 engine::Color rim, engine::Color face) {
    GameObject* go = at(name, parent, anchor, offset, size);
    // The face's radius of 38 is the rim's 44 less the inset of 6, which keeps the border equally
    // wide round the corners. Only the rim blocks taps, and it covers the whole card.
    paint(go, rim, 44);
    paint(over("Face", go, 6), face, 38, false);
    return go;
}

GameObject* bigButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size,
                      engine::Color face, engine::Color lip, const std::string& caption, float fontSize) {
    GameObject* go = at(name, parent, anchor, offset, size);
    // The lip fills the whole button and is its only tap target; the face leaves a 10 pixel strip
    // of it showing. Radii follow the height, so a 140 pixel button gets 44.8 for the lip and 42
    // for the face. The shine is anchored by fractions of the face with no size of its own, so it
    // scales along.
    paint(go, lip, size.y * 0.32f);
    GameObject* top = GameObject::Create("Face", go);
    top->AddComponent<UIRect>()->stretch(0, 10, 0, 0);
    paint(top, face, size.y * 0.3f, false);
    GameObject* shine = GameObject::Create("Shine", top);
    auto* shineRect = shine->AddComponent<UIRect>();
    shineRect->anchorMin = {0.06f, 0.58f};
    shineRect->anchorMax = {0.94f, 0.9f};
    shineRect->sizeDelta = {0, 0};
    paint(shine, engine::Color(1, 1, 1, 0.18f), size.y * 0.14f, false);
    if (!caption.empty()) write(over("Caption", top), caption, fontSize);
    return go;
}

void gearIcon(GameObject* parent, float size, engine::Color hub) {
    GameObject* gear = at("Gear", parent, {0.5f, 0.5f}, {0, 0}, {size, size});
    // Two crossed bars stick out of the ring as its teeth.
    for (float w : {0.28f, 1.0f})
        paint(at("Tooth", gear, {0.5f, 0.5f}, {0, 0}, {size * w, size * (1.28f - w)}), kWhite, size * 0.08f, false);
    // At size 72 the bars are 72 long and the ring about 53 across, so each tooth sticks out some
    // 9 pixels. The hole is a disc in the hub colour, not a real gap, so hub has to match what
    // lies behind the gear.
    paint(at("Ring", gear, {0.5f, 0.5f}, {0, 0}, {size * 0.74f, size * 0.74f}), kWhite, size * 0.37f, false);
    paint(at("Hole", gear, {0.5f, 0.5f}, {0, 0}, {size * 0.32f, size * 0.32f}), hub, size * 0.16f, false);
}

// Found by name, so the child made in bigButton must stay called "Face".
GameObject* faceOf(GameObject* button) { return button->FindChild("Face"); }

}  // namespace scene::panel
