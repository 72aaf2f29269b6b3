#include "track/Chekdestroi.h"

#include <cmath>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "runner/Playermuving.h"
#include "track/Manageritem.h"
#include "track/Tags.h"

using engine::Vector3;

namespace {

// One axis of the pull: a step towards the runner that never carries the coin past it.
float towards(float from, float to, float step) {
    if (std::fabs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

}  // namespace

void Chekdestroi::Awake() {
    if (!gameObject().CompareTag(tags::kCoin)) return;
    coin = gameObject().FindChild("Coincon");
    // Coins laid together must not spin in step.
    StartCoroutine(startspin(engine::Random::Range(0.0f, 1.0f)));
}

engine::Coroutine Chekdestroi::startspin(float after) {
    co_await engine::seconds(after);
    rotaychidcoi = true;
    spinningSince_ = engine::Time::time;
    if (coin) restRotation_ = coin->transform().localRotation();
}

void Chekdestroi::Update() {
    if (!gameObject().CompareTag(tags::kCoin)) return;
    const std::string_view name = gameObject().name;
    const bool flightEnd = name == "coinendtem2" || name == "coinend";
    const bool spinDrawn = rotaychidcoi && gameObject().world().drawsPictures();
    if (flightEnd || Manageritem::hutcoin || spinDrawn) {
        react(flightEnd, spinDrawn);
    } else {
        // Most coins, most frames, in a world never drawn: nothing to pass, pull or turn until
        // the magnet comes on or the coin becomes a flight's end (both wake it).
        setResting(true);
    }
}

void Chekdestroi::react(bool flightEnd, bool spinDrawn) {
    Playermuving* runner = Playermuving::player.get();
    if (!runner) return;
    if (flightEnd && transform().position().z < runner->transform().position().z) {
        // A passed end coin ends its flight as a collected one does.
        if (gameObject().name == "coinendtem2") {
            runner->StartCoroutine(runner->exitdelaydestroiitemlong());
        } else {
            runner->StartCoroutine(runner->exitdelaydestroiitem());
        }
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    if (Manageritem::hutcoin && !flightEnd) pull(runner->transform().position());
    if (spinDrawn && coin)
        coin->transform().setLocalRotation(restRotation_ * turnAfter(engine::Time::time - spinningSince_));
}

engine::Quaternion Chekdestroi::turnAfter(double seconds) {
    const auto degrees = static_cast<float>(std::fmod(150 * seconds, 360.0));
    return glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0));
}

void Chekdestroi::pull(const Vector3& runner) {
    const Vector3 at = transform().position();
    if (at.z > runner.z + 7 || glm::distance(at, runner) >= 9) return;
    // During the jetpack the runner outruns a constant pull, so the pull speeds up every frame.
    speed = Manageritem::baylongcoin ? speed * 1.3f : 10;
    const float step = speed * engine::Time::deltaTime;
    transform().setPosition({towards(at.x, runner.x, step), towards(at.y, runner.y, step), towards(at.z, runner.z, 2 * step)});
}
