#pragma once
#include "engine/core/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

// A tab of a screen's top bar: bright and underlined while its page is open, dimmed while
// another tab's page is, whichever way the page was opened.
class TabMark : public engine::Component {
public:
    struct Look {
        engine::Color face, lip, caption;
    };

    engine::Ref<engine::GameObject> page;       // open while this tab is the selected one
    engine::Ref<engine::Image> face, lip;       // the button's top and the darker lip under it
    engine::Ref<engine::Text> caption;
    engine::Ref<engine::GameObject> underline;  // shown under the selected tab
    Look selectedLook, otherLook;

    bool selected() const;
    void LateUpdate() override;
};
