#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Mono samples in [-1, 1]; the game's clips are generated at start-up.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    double length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
