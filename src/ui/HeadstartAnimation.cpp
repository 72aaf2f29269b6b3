#include "ui/HeadstartAnimation.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"

void HeadstartAnimation::Awake() {
    if (auto* rect = GetComponent<engine::UIRect>()) rest_ = rect->anchoredPosition;
}

bool HeadstartAnimation::used() const {
    const auto* animator = animator_.get();
    return animator && animator->GetBool(clic_);
}

void HeadstartAnimation::OnEnable() {
    // The buttons it holds and their veils as it is shown; looking them up again each frame
    // walked its whole hierarchy every frame of a run.
    found_.clear();
    gameObject().GetComponentsInChildren<engine::Button>(found_, true);
    buttons_.clear();
    for (engine::Button* button : found_) buttons_.push_back({button, button->gameObject().FindChild("Veil")});
    animator_ = GetComponent<engine::Animator>();
    if (engine::Animator* animator = animator_.get()) {
        animator->SetBool("clic", false);
        clic_ = animator->slotOf("clic");
    }
    t_ = 0;
    apply();
}

void HeadstartAnimation::Update() {
    const float step = seconds > 0 ? engine::Time::unscaledDeltaTime / seconds : 1;
    t_ = std::clamp(t_ + (used() ? step : -step), 0.0f, 1.0f);
    apply();
}

void HeadstartAnimation::apply() {
    if (auto* rect = GetComponent<engine::UIRect>()) rect->anchoredPosition = rest_ + away * (t_ * (2 - t_));
    const bool out = used();
    // A used button is out of reach until it is offered again and back in place.
    for (const auto& held : buttons_) {
        engine::Button* button = held.button.get();
        if (!button) continue;
        button->interactable = !out && t_ == 0;
        // Greyed while it may not be pressed yet.
        if (engine::GameObject* veil = held.veil.get()) veil->SetActive(!button->enabled());
    }
}
