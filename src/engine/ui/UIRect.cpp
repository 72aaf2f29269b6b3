/*
 * Turns anchors, pivot, offset and size into a rectangle in screen pixels, worked out afresh from
 * the current window size and the chain of parents on each call. Enabling or disabling an element
 * enters it in or removes it from its world's event system. The two layout helpers only write the
 * fields that the next rectangle query reads.
 */
#include "engine/ui/UIRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"

namespace engine {

// Rectangles that don't meet give a zero size, not a negative one: x 0 to 10 against 20 to 30
// gives x0 = 20, x1 = 10 and width 0.
Rect Rect::intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A 720×1280 window gives min(0.5625, 1.78) = 0.5625, so the full reference width still fits.
float Canvas::scaleFactor() {
    return std::min(static_cast<float>(Screen::width) / referenceSize.x,
                    static_cast<float>(Screen::height) / referenceSize.y);
}

Rect UIRect::screenRect() const {
    Rect parentRect{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    Vector2 scrolled{0, 0};
    // Ancestors without a UIRect are skipped; the nearest one that has it resolves its own parents
    // by recursion.
    for (Transform* p = transform().parent(); p; p = p->parent()) {
        if (const auto* pr = p->gameObject().GetComponent<UIRect>()) {
            parentRect = pr->screenRect();
            // The content of a scroll view moves with its scroll offset.
            if (const auto* sv = p->gameObject().GetComponent<ScrollView>()) scrolled = sv->scrollOffset;
            break;
        }
    }
    const float k = Canvas::scaleFactor();
    parentRect.x += scrolled.x * k;
    parentRect.y += scrolled.y * k;
    const float ax0 = parentRect.x + parentRect.width * anchorMin.x;
    const float ay0 = parentRect.y + parentRect.height * anchorMin.y;
    const float ax1 = parentRect.x + parentRect.width * anchorMax.x;
    const float ay1 = parentRect.y + parentRect.height * anchorMax.y;
    // With equal anchors the span is zero and sizeDelta alone is the size; with spread anchors it
    // is added to the span.
    const float w = (ax1 - ax0) + sizeDelta.x * k;
    const float h = (ay1 - ay0) + sizeDelta.y * k;
    const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x * k;
    const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y * k;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

void UIRect::OnEnable() { EventSystem::of(gameObject().world()).enlist(*this); }

void UIRect::OnDisable() { EventSystem::of(gameObject().world()).delist(*this); }

void UIRect::place(const Vector2& anchor, const Vector2& position, const Vector2& size) {
    anchorMin = anchorMax = anchor;
    pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void UIRect::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Margins left 30 and right 10 give offset 10 and size -40: in a 1280 wide parent at scale 1
    // the element runs from 30 to 1270.
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
}

}  // namespace engine
