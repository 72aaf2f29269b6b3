#include "shop/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UIRect.h"

namespace {

// The slots of the content that is shown: its width in reference pixels over the step.
int slotsOf(const engine::GameObject& view, float step) {
    for (engine::Transform* child : view.transform().children()) {
        const engine::GameObject& content = child->gameObject();
        if (!content.activeSelf()) continue;
        if (const auto* rect = content.GetComponent<engine::UIRect>())
            return std::max(1, static_cast<int>(std::lround(rect->sizeDelta.x / step)));
    }
    return 1;
}

}  // namespace

void ScrollSnap::scrollTo(int index) { aim = -static_cast<float>(index) * step; }

bool ScrollSnap::dragged() const {
    const auto* view = GetComponent<engine::ScrollView>();
    // A press that no finger made (a script, a key) never drags; and a finger never keeps
    // perfectly still: a few pixels of travel still make a tap.
    return view && pressOffset && std::fabs(view->scrollOffset.x - *pressOffset) > 8;
}

void ScrollSnap::Update() {
    auto* view = GetComponent<engine::ScrollView>();
    if (!view || step <= 0) return;
    float& x = view->scrollOffset.x;
    const float last = -static_cast<float>(slotsOf(gameObject(), step) - 1) * step;
    if (engine::Input::GetMouseButtonDown()) pressOffset = x;
    if (engine::Input::GetMouseButton()) {
        aim.reset();
    } else {
        const float target = engine::math::Clamp(aim.value_or(std::round(x / step) * step), last, 0);
        const float t = engine::math::Clamp(settle * engine::Time::unscaledDeltaTime, 0, 1);
        x += (target - x) * t;
        // The last half pixel is not worth a frame: land on the slot exactly.
        if (std::fabs(target - x) < 0.5f) {
            x = target;
            aim.reset();
        }
    }
    // The release has been handed to the tile under the finger by now.
    if (!engine::Input::GetMouseButton()) pressOffset.reset();
    if (!told || x != lastOffset) {
        told = true;
        lastOffset = x;
        if (onScroll) onScroll();
    }
}
