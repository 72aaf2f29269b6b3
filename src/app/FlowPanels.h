#pragma once
#include <array>
#include <string_view>

#include "engine/core/GameObject.h"

class UImanager;
class inthepanelpause;

namespace app {

// One of the game flow's screens and dialogs, by the name of its field; null where the scene
// has none.
struct FlowPanel {
    std::string_view name;
    const engine::GameObject* object = nullptr;
};

inline constexpr std::size_t kFlowPanelCount = 19;

// Every screen and dialog of the game flow `flow` and the pause panel `pause`, in the order a run
// meets them (what the trace lists as shown, and the panels a button is listed under).
std::array<FlowPanel, kFlowPanelCount> flowPanels(const UImanager* flow, const inthepanelpause* pause);

// The screen or dialog `element` sits on: the nearest of `panels` holding it, else the object of
// its hierarchy just under the top.
std::string_view panelHolding(const engine::GameObject& element, const std::array<FlowPanel, kFlowPanelCount>& panels);

}  // namespace app
