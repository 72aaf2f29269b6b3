#pragma once
#include <string>

namespace engine::ads {

// How the simulated ad network answers. The app fills this from its configuration; tests set it
// to drive every callback path. A load uses the settings in force when it was requested.
struct NetworkSettings {
    bool fill = true;                       // loads succeed; otherwise they fail with failureMessage
    std::string failureMessage = "No fill";
    double loadDelaySeconds = 0.5;          // real time from a load request to its answer
    std::string rewardType = "coins";       // what a rewarded video watched to the end pays
    double rewardAmount = 10;
};

}  // namespace engine::ads
