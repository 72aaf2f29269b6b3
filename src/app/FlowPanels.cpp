/*
 * Gathers the flow's screens from two components into one list of fixed order, and names the
 * screen an element sits on. A table of member pointers ties names to fields, flowPanels() reads
 * those fields off the live components, and panelHolding() compares the resulting pointers with an
 * element's ancestors. The list is a snapshot, so it has to be built again once a field refers to
 * another object.
 */
#include "app/FlowPanels.h"

#include "ui/UImanager.h"
#include "ui/inthepanelpause.h"

namespace app {
namespace {

using UiField = engine::Ref<engine::GameObject> UImanager::*;
using PauseField = engine::Ref<engine::GameObject> inthepanelpause::*;

// An entry sets one of the two member pointers and leaves the other null; flowPanels() reads the
// one that is set.
struct FieldOf {
    std::string_view name;
    UiField ui = nullptr;
    PauseField pause = nullptr;
};

constexpr std::array<FieldOf, kFlowPanelCount> kFields{{
    {"paneloading", &UImanager::paneloading},
    {"GdprMng", &UImanager::GdprMng},
    {"GdprAsk", &UImanager::GdprAsk},
    {"panelmain", &UImanager::panelmain},
    {"showbuyvaninthemain", &UImanager::showbuyvaninthemain},
    {"showsetting", &UImanager::showsetting},
    {"shoppanel", &UImanager::shoppanel},
    {"panelcoin", &UImanager::panelcoin},
    {"BtnPause", &UImanager::BtnPause},
    {"panelpause", nullptr, &inthepanelpause::panelpause},
    {"showtextwhait", nullptr, &inthepanelpause::showtextwhait},
    {"UIHowToPlay", &UImanager::UIHowToPlay},
    {"panelseleckey", &UImanager::panelseleckey},
    {"notinapkey", &UImanager::notinapkey},
    {"panelbox", &UImanager::panelbox},
    {"opennewHideSocore", &UImanager::opennewHideSocore},
    {"newcoinmaxmung", &UImanager::newcoinmaxmung},
    {"panellost", &UImanager::panellost},
    {"showPlayeronlost", &UImanager::showPlayeronlost},
}};

}  // namespace

std::array<FlowPanel, kFlowPanelCount> flowPanels(const UImanager* flow, const inthepanelpause* pause) {
    std::array<FlowPanel, kFlowPanelCount> out;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const FieldOf& f = kFields[i];
        out[i].name = f.name;
        // With a null component the entry keeps its name and a null object, so positions in the
        // list do not shift.
        if (f.ui && flow) out[i].object = (flow->*f.ui).get();
        if (f.pause && pause) out[i].object = (pause->*f.pause).get();
    }
    return out;
}

// Ancestors are tried from the element upward, so an inner panel beats an outer one wherever they
// stand in the array. The view may borrow an object's name and must not outlive it.
std::string_view panelHolding(const engine::GameObject& element, const std::array<FlowPanel, kFlowPanelCount>& panels) {
    // Without one of the flow's panels, the screen is the hierarchy's object just under its top (the
    // canvas), or the top itself.
    const engine::Transform* screen = nullptr;
    for (const engine::Transform* t = &element.transform(); t; t = t->parent()) {
        for (const FlowPanel& p : panels)
            if (p.object == &t->gameObject()) return p.name;
        // The top counts only if nothing came before it: button, box, canvas, top gives canvas,
        // while a lone top gives itself.
        if (t->parent() || !screen) screen = t;
    }
    return screen ? std::string_view(screen->gameObject().name) : std::string_view();
}

}  // namespace app
