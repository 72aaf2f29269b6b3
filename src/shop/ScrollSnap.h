#pragma once
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/Widgets.h"

// Makes a horizontal scroll list of equal slots come to rest with one slot in its centre, and
// tells the list whenever it has moved. Sits on the scroll view; the content is its shown child.
class ScrollSnap : public engine::Component {
public:
    float step = 240;     // reference pixels from one slot's centre to the next
    float settle = 14;    // how fast a released list glides to its slot, per second
    std::function<void()> onScroll;  // called on the first frame and after every move

    void Update() override;
    // Glides the list until slot `index` of the shown content is centred.
    void scrollTo(int index);
    // The list moved under the finger since it went down: its release is a drag, not a tap.
    bool dragged() const;

private:
    float lastOffset = 0;
    std::optional<float> pressOffset;  // the list's offset when the finger went down, while it is down
    bool told = false;
    std::optional<float> aim;
};
