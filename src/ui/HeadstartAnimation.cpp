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

void HeadstartAnimation::OnEnable() {
    // The buttons it holds as it is shown; looking them up again each frame walked its whole
    // hierarchy every frame of a run.
    found_.clear();
    gameObject().GetComponentsInChildren<engine::Button>(found_, true);
    buttons_.assign(found_.begin(), found_.end());
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("clic", false);
    t_ = 0;
    apply();
}

void HeadstartAnimation::Update() {
    const auto* animator = GetComponent<engine::Animator>();
    const bool used = animator && animator->GetBool("clic");
    const float step = seconds > 0 ? engine::Time::unscaledDeltaTime / seconds : 1;
    t_ = std::clamp(t_ + (used ? step : -step), 0.0f, 1.0f);
    apply();
}

void HeadstartAnimation::apply() {
    if (auto* rect = GetComponent<engine::UIRect>()) rect->anchoredPosition = rest_ + away * (t_ * (2 - t_));
    const auto* animator = GetComponent<engine::Animator>();
    const bool used = animator && animator->GetBool("clic");
    // A used button is out of reach until it is offered again and back in place.
    for (const auto& held : buttons_) {
        engine::Button* button = held.get();
        if (!button) continue;
        button->interactable = !used && t_ == 0;
        // Greyed while it may not be pressed yet.
        if (engine::GameObject* veil = button->gameObject().FindChild("Veil")) veil->SetActive(!button->enabled());
    }
}
