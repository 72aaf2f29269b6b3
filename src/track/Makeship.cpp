/*
 * Lays rows of cars from one coroutine that starts a second after Awake. It walks thirty steps of
 * one car length, draws a train length and a lane at some of them, and pauses briefly after each
 * step so the work is spread out.
 */
#include "track/Makeship.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "track/TrackLayout.h"

namespace {

constexpr std::array<int, 3> kCars = {1, 3, 5};
constexpr std::array<float, 3> kLaneX = {track::kMiddleLane, track::kLeftLane, track::kRightLane};
constexpr float kCarLength = 8;

// True at steps 0, 5, 10, 15, 20, 25 and 29, which makes seven trains.
bool laysTrain(int step) { return step % 5 == 0 || step == 29; }

}  // namespace

void Makeship::ResetClassWide() { makeshipinstan = nullptr; }

void Makeship::Awake() {
    makeshipinstan = this;
    StartCoroutine(layships());
}

engine::Coroutine Makeship::layships() {
    co_await engine::seconds(1);
    locationship.y = 1.6f;
    for (int i = 0; i < 30; ++i) {
        // With datalocation 0, step 5 lies at z 40, exactly where a five-car train begun at step 0
        // ends.
        locationship.z = datalocation + kCarLength * static_cast<float>(i);
        if (laysTrain(i)) {
            randumlocation = engine::Random::Range(0, 3);
            locationz = engine::Random::Range(0, 3);
            locationship.x = kLaneX[static_cast<std::size_t>(locationz)];
            for (int car = 0; car < kCars[static_cast<std::size_t>(randumlocation)]; ++car)
                engine::GameObject::Instantiate(ship, locationship + engine::Vector3(0, 0, kCarLength * static_cast<float>(car)),
                                                transform().rotation());
        }
        co_await engine::seconds(0.01f);
    }
}
