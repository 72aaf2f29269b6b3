#include "scene/ControlButtons.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"

namespace scene {
namespace {

// By the operation each button is bound to. The revive's key payment is left to a deliberate
// tap: a stray Return must not spend keys.
constexpr std::array<std::string_view, 6> kMain{"play", "playAgain", "tabtabcontinued", "Resume", "tabtothebox", "OK"};
constexpr std::array<std::string_view, 10> kBack{"closeshop",  "CloseShop", "closebuyvan",      "Hidenotinnapkey", "tabtoclosebox",
                                                 "Resume",     "closeBNR",  "closeonthesetting", "CloseRate",       "No"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view operation) {
    return std::find(list.begin(), list.end(), operation) != list.end();
}

}  // namespace

void markControlButtons(engine::World& world) {
    for (const auto& object : world.objects()) {
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        // Resume is both: Return continues the run, Escape closes the pause panel.
        button->mainButton = listed(kMain, button->operation);
        button->backButton = listed(kBack, button->operation);
    }
}

}  // namespace scene
