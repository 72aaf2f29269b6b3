/*
 * Start records the rest size and colour, Update moves a progress value between 0 and 1, and apply
 * computes the look from the recorded rest values, so changes do not pile up over frames.
 */
#include "ui/ShopTileAnimation.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"

void ShopTileAnimation::Start() {
    if (auto* rect = GetComponent<engine::UIRect>()) restSize_ = rect->sizeDelta;
    if (auto* image = GetComponent<engine::Image>()) restColor_ = image->color;
}

void ShopTileAnimation::Update() {
    const auto* animator = GetComponent<engine::Animator>();
    const bool open = animator && animator->GetBool("open");
    // A zero or negative duration finishes the change in one frame.
    const float step = seconds > 0 ? engine::Time::unscaledDeltaTime / seconds : 1;
    const float before = t_;
    t_ = std::clamp(t_ + (open ? step : -step), 0.0f, 1.0f);
    if (t_ != before) apply();
}

void ShopTileAnimation::apply() {
    // Fast at first, then settling: t_ = 0.5 gives 0.75, so a grow of 0.06 enlarges the tile by
    // 4.5%.
    const float eased = t_ * (2 - t_);
    if (auto* rect = GetComponent<engine::UIRect>()) rect->sizeDelta = restSize_ * (1 + grow * eased);
    if (auto* image = GetComponent<engine::Image>()) {
        using engine::math::Lerp;
        image->color = {Lerp(restColor_.r, glow.r, eased), Lerp(restColor_.g, glow.g, eased),
                        Lerp(restColor_.b, glow.b, eased), Lerp(restColor_.a, glow.a, eased)};
    }
}
