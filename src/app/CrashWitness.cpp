#include "app/CrashWitness.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"

namespace app {

bool CrashWitness::isObstacleTag(std::string_view tag) {
    // "die" is the front of an obstacle; the others are sides the runner stumbles against.
    static constexpr std::array<std::string_view, 5> kTags{"die", "ship", "shipnotdie", "thanhchan", "cau"};
    for (auto t : kTags)
        if (t == tag) return true;
    return false;
}

void CrashWitness::OnCollisionEnter(const engine::Collision& c) {
    if (!c.gameObject || !isObstacleTag(c.gameObject->tag)) return;
    last_ = {engine::Time::frameCount, c.gameObject->tag, c.gameObject->name};
}

}  // namespace app
