#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's sounds, made from oscillators and noise so the game ships no sound files:
// "music" (a seamless loop), "siren", "swipe", "coin", "impact", "pickup", "click", "revive",
// "fanfare". Synthesis is deterministic and never touches the game's random generator, so a
// seeded run replays the same whether or not its sounds were made.
class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;

    static const std::vector<std::string_view>& names();
    // A fresh clip of that name; null for a name the synthesiser does not know.
    static AudioClipPtr generate(std::string_view name, int sampleRate = kSampleRate);
    // The shared clip of that name, made on first use (when the scene is built, at start-up);
    // null for an unknown name. Main thread.
    static AudioClipPtr clip(std::string_view name);
};

}  // namespace engine
