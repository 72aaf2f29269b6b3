#include "runner/TagetLockAT.h"

#include "runner/FollowTarget.h"

void TagetLockAT::Update() {
    if (!TAGETPLAYER) return;
    followTarget(*this, TAGETPLAYER->transform().position(), 0);
}
