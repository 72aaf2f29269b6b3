#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/World.h"

namespace scene {

// The sound manager with its nine sounds, each a child with its own source and generated clip.
void buildAudio(engine::World& world);

// The game's generated clips: "music" (a seamless loop), "siren", "swipe", "coin", "impact",
// "pickup", "click", "revive", "fanfare".
const std::vector<std::string_view>& soundClipNames();
// A fresh clip of that name; null for a name the game has no sound for.
engine::AudioClipPtr makeSoundClip(std::string_view name, int sampleRate = engine::synth::kSampleRate);
// The shared clip of that name, made on first use (when the scene is built, at start-up); null for
// an unknown name. Main thread.
engine::AudioClipPtr soundClip(std::string_view name);

}  // namespace scene
