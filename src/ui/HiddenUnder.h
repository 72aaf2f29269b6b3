#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Keeps an element of a panel out of sight while another panel is shown over it, so only the
// panel on top shows its card; the element comes back when that panel closes.
class HiddenUnder : public engine::Component {
public:
    engine::Ref<engine::GameObject> element;
    engine::Ref<engine::GameObject> cover;

    void LateUpdate() override;
};
