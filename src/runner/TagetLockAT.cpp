#include "runner/TagetLockAT.h"

#include <algorithm>

#include "runner/FollowTarget.h"
#include "track/Manageritem.h"

void TagetLockAT::Update() {
    if (!TAGETPLAYER) return;
    const engine::Vector3 target = TAGETPLAYER->transform().position();
    // In a flight the runner cruises far above the height the point keeps to on the ground: the
    // point goes up with it, or the camera would look at the track below while the runner leaves
    // the top of the view, and comes down no later than the runner does.
    const bool flying = Manageritem::baycoin || Manageritem::baylongcoin;
    followTarget(*this, target, 0, flying ? std::max(kFollowTop, target.y + height) : kFollowTop);
}
