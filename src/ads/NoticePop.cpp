/*
 * Drops a notice in from above while its animator is enabled, and hides its child parts otherwise.
 */
#include "ads/NoticePop.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIRect.h"

void NoticePop::Start() {
    if (auto* rect = GetComponent<engine::UIRect>()) rest_ = rect->anchoredPosition;
}

void NoticePop::LateUpdate() {
    auto* animator = GetComponent<engine::Animator>();
    const bool up = animator && animator->enabled();
    // Unscaled time keeps the drop moving while the time scale is zero; a dropTime of 0 finishes
    // it in one frame.
    const float step = dropTime > 0 ? engine::Time::unscaledDeltaTime / dropTime : 1;
    shown_ = up ? std::min(1.0f, shown_ + step) : 0;
    const auto parts = transform().children();
    for (engine::Transform* part : parts)
        if (part->gameObject().activeSelf() != up) part->gameObject().SetActive(up);
    if (auto* rect = GetComponent<engine::UIRect>()) {
        // Fast first, then slowing: at shown_ 0.5 fall is 0.75, so with a dropHeight of 80 the
        // notice is 20 above its rest.
        const float fall = 1 - (1 - shown_) * (1 - shown_);
        rect->anchoredPosition = {rest_.x, rest_.y + dropHeight * (1 - fall)};
    }
}
